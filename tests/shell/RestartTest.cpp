// A game played to its end by its own rules without a window, then the new game that Enter starts:
// a fresh world, the stats, the minutes and their timer from the start.
#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "creatures/u_Obj.h"
#include "platform/scene/MaterialLibrary.h"
#include "shell/session/GameRound.h"
#include "shell/session/GameStep.h"
#include "terrain/u_World.h"
#include "tests/SeededRandom.h"
#include "tests/TestData.h"
#include "tests/creatures/FakeControls.h"
#include "tests/terrain/StandInModels.h"
#include "utils/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

class RestartTest : public ::testing::Test {
protected:
    // The game finds its data through the data folder it is given: here a link to the generated data.
    SeededRandom seeded{20261219};
    testdata::CurrentDir keepDir{std::filesystem::current_path()};
    testdata::TempDir exeDir;
    bool linked = (std::filesystem::create_directory_symlink(testdata::DataDir(), exeDir / "Data"), true);
    StandInModels models;
    scene::DummyCube root;
    FakeControls controls;
    scene::MaterialLibrary ML1;
    TGame game{root, controls, ML1, (exeDir / "Data").string() + "/"};
    StatusBar bar = BuildStatusBar();
    RoundClocks clocks;
    std::int32_t minutesLived = 0;
    bool over = false;

    // Steps of 1/60 s with the game's clocks as the shell runs them, the hero standing where it
    // began, for `seconds` or until the end when `untilOver`.
    void Play(double seconds, bool untilOver) {
        for (double t = 0; t < seconds && !(untilOver && over); t += StepSeconds) {
            FixedGameStep(root, game, controls);
            if (RoundStep(clocks, *game.Hero, bar, minutesLived)) over = true;
        }
    }

    // The first game played to its end and on for 70 s, then the new game that Enter starts, on
    // the seed 777.
    void EndTheGameAndStartAnother() {
        Play(15 * 60, true);
        ASSERT_TRUE(over) << "the hero still lives, Live " << game.Hero->Live;
        Play(70, false);
        oldWorld = game.World;
        materials = ML1.Count();
        SetRandSeed(777);
        NewGame(game, bar, clocks, minutesLived);
    }

    const TWorld* oldWorld = nullptr;
    std::size_t materials = 0;  // in ML1 before the new game
};

TEST_F(RestartTest, TheEndStopsTheMinutesAndTheGameTime) {
    // Standing still the hero starves, thirsts or is bitten to death within minutes.
    Play(15 * 60, true);
    ASSERT_TRUE(over) << "the hero still lives, Live " << game.Hero->Live;
    EXPECT_EQ(bar.Panel1->Text.Text(), GameOverText());
    EXPECT_FALSE(bar.Label1->Visible);
    EXPECT_FALSE(clocks.Minutes.Enabled());
    const std::int32_t minutesAtTheEnd = minutesLived;
    const std::uint64_t lasted = clocks.Steps;
    EXPECT_EQ(minutesAtTheEnd, static_cast<std::int32_t>(lasted / MinuteSteps));
    Play(70, false);  // the dead world goes on, the minutes and the game time do not
    EXPECT_EQ(minutesLived, minutesAtTheEnd);
    EXPECT_EQ(clocks.Steps, lasted);
}

// The old world is gone from the scene; the new one is what a new start on that seed builds.
TEST_F(RestartTest, TheNewWorldIsWhatANewStartOnItsSeedBuilds) {
    ASSERT_NO_FATAL_FAILURE(EndTheGameAndStartAnother());
    ASSERT_EQ(root.Count(), 1u);
    EXPECT_EQ(root.Children()[0].get(), game.World);
    EXPECT_NE(game.World, oldWorld);
    EXPECT_EQ(ML1.Count(), materials) << "the dinosaur's materials were added again";
    SetRandSeed(777);
    scene::DummyCube otherRoot;
    const TGame fresh(otherRoot, controls, ML1, (exeDir / "Data").string() + "/");
    const TMap& map = *game.World->Map;
    for (int r = 0; r <= map.Rows; ++r) {
        for (int c = 0; c <= map.Cols; ++c) {
            ASSERT_EQ(map.Tiles[r][c]->Position, fresh.World->Map->Tiles[r][c]->Position) << r << ", " << c;
            ASSERT_EQ(map.Tiles[r][c]->IsWater, fresh.World->Map->Tiles[r][c]->IsWater) << r << ", " << c;
        }
    }
    EXPECT_EQ(game.Hero->Position, fresh.Hero->Position);
    EXPECT_EQ(game.Dino->Position, fresh.Dino->Position);
    for (std::size_t i = 0; i < game.Food.size(); ++i) EXPECT_EQ(game.Food[i]->Position, fresh.Food[i]->Position);
    for (const float stat : {game.Hero->Live, game.Hero->Eat, game.Hero->Water, game.Hero->Power}) {
        EXPECT_EQ(stat, 100);
    }
}

// The bar as a game starts it, the minutes from 0, their timer a whole minute from now.
TEST_F(RestartTest, TheNewGameStartsTheBarMinutesAndTimerAfresh) {
    ASSERT_NO_FATAL_FAILURE(EndTheGameAndStartAnother());
    EXPECT_EQ(bar.Panel1->Text.Text(), "");
    for (const app::Label* label : {bar.guiLive, bar.guiEat, bar.guiWater, bar.guiPower}) {
        EXPECT_TRUE(label->Visible);
        EXPECT_EQ(label->Text.Text(), "100");
    }
    for (const app::Label* caption : {bar.Label1, bar.Label3, bar.Label5, bar.Label4}) EXPECT_TRUE(caption->Visible);
    EXPECT_EQ(minutesLived, 0);
    EXPECT_EQ(bar.guiMT->Text.Text(), "0");
    EXPECT_TRUE(clocks.Minutes.Enabled());
    EXPECT_EQ(clocks.Steps, 0u);
    StepTimer minute = clocks.Minutes;
    for (int step = 1; step < MinuteSteps; ++step) ASSERT_FALSE(minute.Step()) << step;
    EXPECT_TRUE(minute.Step());
}

// The new game plays: the stats tick down again, and the dead hero's world no longer moves.
TEST_F(RestartTest, TheNewGamePlays) {
    ASSERT_NO_FATAL_FAILURE(EndTheGameAndStartAnother());
    over = false;
    Play(3, false);
    EXPECT_FALSE(over);
    EXPECT_LT(game.Hero->Water, 100);
    EXPECT_EQ(bar.guiLive->Text.Text(), "100");
}

// The data folder gone while playing: the new world builds from the files read when the game
// was made, and the game plays on (before, it read the dinosaur again and the program ended).
TEST_F(RestartTest, ANewWorldBuildsFromWhatWasReadAtTheStart) {
    Play(1, false);
    const TWorld* world = game.World;
    ShowGameOver(bar, true);
    clocks.Minutes.SetEnabled(false);
    minutesLived = 3;
    std::filesystem::remove(exeDir / "Data");
    std::filesystem::current_path(exeDir.Path());
    EXPECT_NO_THROW(NewGame(game, bar, clocks, minutesLived));
    ASSERT_EQ(root.Count(), 1u);
    EXPECT_NE(root.Children()[0].get(), world);
    EXPECT_EQ(root.Children()[0].get(), game.World);
    EXPECT_NE(bar.Panel1->Text.Text(), GameOverText());
    EXPECT_EQ(minutesLived, 0);
    EXPECT_TRUE(clocks.Minutes.Enabled());
    Play(1, false);  // and it plays
}

}  // namespace
