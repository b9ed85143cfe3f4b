// Minutes of whole-game play over several seeds: nothing turns NaN, nobody walks into a wall or out
// of the maze, the food stays on free ground, the heap stays flat; and the checks answer when the
// world is broken on purpose.
#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "creatures/u_Obj.h"
#include "terrain/u_World.h"
#include "tests/soak/SoakRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Short games, so that a few minutes see deaths and new games too.
soak::SoakOptions Minutes(std::uint32_t seed, double seconds) {
    // The meeting is drawn from 40 to 120 seconds instead of the default 60 to 300, so in a run of
    // 240 seconds the first game's player sets out by half time at the latest. The short watch
    // over a dead game, 20 seconds at most, then leaves time for the next game to start.
    soak::SoakOptions options;
    options.Seed = seed;
    options.GameSeconds = seconds;
    options.MeetDinoAfterMin = 40;
    options.MeetDinoAfterMax = 120;
    options.DeadSecondsMin = 3;
    options.DeadSecondsMax = 20;
    return options;
}

// Starts at 1 and stops before Rows and Cols, so the border ring is skipped and the tile found is
// a wall of the interior. It goes by IsFree and not by Maze, because a pit dug into a wall keeps
// its Maze flag while its tile can be walked on. ADD_FAILURE is used since FAIL would not compile
// in a function that returns a value; the caller then gets the origin.
glm::vec3 AWallCentre(const TMap& map) {
    for (int r = 1; r < map.Rows; ++r) {
        for (int c = 1; c < map.Cols; ++c) {
            if (!map.Tiles[r][c]->IsFree) return map.Tiles[r][c]->Position;
        }
    }
    ADD_FAILURE() << "no wall inside the border";
    return {};
}

TEST(Soak, MinutesOfPlayOverSeveralSeedsKeepTheWorldSound) {
    // Counts are summed over the seeds because a single run need not contain each kind of event;
    // the sums only have to show that it happened somewhere.
    soak::SoakFigures all;
    for (const std::uint32_t seed : {1u, 20261219u, 424242u}) {
        const soak::SoakFigures run = soak::RunSoak(Minutes(seed, 240));
        // EXPECT rather than ASSERT, so a fault in one seed still lets the other seeds run.
        EXPECT_EQ(run.Fault, "");
        EXPECT_GE(run.GameSeconds, 240) << "seed " << seed;
        all.GamesStarted += run.GamesStarted;
        all.GamesOver += run.GamesOver;
        all.Stalls += run.Stalls;
        all.DrinkingTicks += run.DrinkingTicks;
        all.Bites += run.Bites;
        all.FoodEaten += run.FoodEaten;
        all.LateFrames += run.LateFrames;
    }
    // The script played what it claims: stalls, drinking, eating, bites, deaths and new games.
    EXPECT_GT(all.Stalls, 0u);
    EXPECT_GT(all.DrinkingTicks, 0u);
    EXPECT_GT(all.FoodEaten, 0u);
    EXPECT_GT(all.Bites, 0u);
    EXPECT_GT(all.GamesOver, 0);
    // Three runs start one game apiece, which makes 3 without any restart; a fourth start is the
    // proof of one.
    EXPECT_GT(all.GamesStarted, 3) << "no game started after a game over";
    EXPECT_GT(all.LateFrames, 0u) << "the heap was never watched after a warm-up";
}

TEST(Soak, ASeedReplaysTheSameRun) {
    const soak::SoakFigures first = soak::RunSoak(Minutes(7, 90));
    const soak::SoakFigures again = soak::RunSoak(Minutes(7, 90));
    ASSERT_EQ(first.Fault, "");
    // The doubles and floats are compared exactly on purpose. The same draws and the same
    // arithmetic in the same order give the same bits, and a tolerance would hide the first small
    // drift.
    EXPECT_EQ(again.Frames, first.Frames);
    EXPECT_EQ(again.GameSeconds, first.GameSeconds);
    EXPECT_EQ(again.Ticks, first.Ticks);
    EXPECT_EQ(again.Bites, first.Bites);
    EXPECT_EQ(again.FoodEaten, first.FoodEaten);
    EXPECT_EQ(again.GamesOver, first.GamesOver);
    EXPECT_EQ(again.LastHeroX, first.LastHeroX);
    EXPECT_EQ(again.LastHeroZ, first.LastHeroZ);
}

// One way to break the world and the words the fault must contain. The break is applied from
// AfterFrame, which runs before the checks, so a wrong value can be reported on the very frame
// that set it.
struct BrokenWorld {
    const char* what;
    std::function<void(TGame&)> breakIt;  // from frame 700 on, every frame
    const char* reported;
    bool atOnce;  // reported on frame 700 itself
};

TEST(Soak, ABrokenWorldIsReportedWithSeedFrameAndValue) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Holds the blocks of the heap case alive, and is declared before the cases because their
    // lambdas refer to it. At 2048 bytes a frame, the 64 KiB of LiveHeapSlack takes 32 frames to
    // fill, so that case cannot be reported on frame 700 and has atOnce false.
    std::vector<std::unique_ptr<char[]>> kept;
    const BrokenWorld cases[] = {
        {"hero position NaN", [&](TGame& g) { g.Hero->Position.x = nan; }, "hero Position.x = nan", true},
        {"hero Live infinite", [&](TGame& g) { g.Hero->Live = -inf; }, "hero Live = -inf", true},
        {"pitch past its limit", [&](TGame& g) { g.Hero->PitchNode->SetPitchAngle(80); }, "hero PitchAngle = 80",
         true},
        {"hero inside a wall", [&](TGame& g) { g.Hero->Position = AWallCentre(*g.World->Map); },
         "hero footprint off the free interior", true},
        {"dinosaur heading NaN", [&](TGame& g) { g.Dino->Heading = nan; }, "dinosaur Heading = nan", true},
        {"dinosaur frame turned away from its heading", [&](TGame& g) { g.Dino->SetRollAngle(g.Dino->Heading + 90); },
         "dinosaur Up = 90", true},
        {"food on a wall", [&](TGame& g) { g.Food[3]->Position = AWallCentre(*g.World->Map); },
         "food item 3 IsFree", true},
        {"food lifted off the ground", [&](TGame& g) { g.Food[39]->Position.y += 1; },
         "food item 39 height above its tile = 1", true},
        {"2 KiB kept every frame", [&](TGame&) { kept.push_back(std::make_unique<char[]>(2048)); },
         "live heap", false},
    };
    for (const BrokenWorld& c : cases) {
        soak::SoakOptions options = Minutes(5, 60);
        options.AfterFrame = [&](TGame& game, std::uint64_t frame) {
            // Frame 700 lies past the 600 warm-up frames, so the level the heap is measured
            // against is already fixed when the leak begins.
            if (frame >= 700) c.breakIt(game);
        };
        const soak::SoakFigures run = soak::RunSoak(options);
        EXPECT_NE(run.Fault.find("seed 5, game 1"), std::string::npos) << c.what << ": " << run.Fault;
        EXPECT_NE(run.Fault.find(c.reported), std::string::npos) << c.what << ": " << run.Fault;
        if (c.atOnce) {
            // The space after the number keeps a later frame such as 7001 from matching.
            EXPECT_NE(run.Fault.find("frame 700 "), std::string::npos) << c.what << ": " << run.Fault;
        }
        // Frees the blocks before the next run, whose heap figures should not start with them.
        kept.clear();
    }
}

}  // namespace
