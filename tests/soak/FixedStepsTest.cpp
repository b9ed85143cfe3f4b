// The game's pace does not follow the frame rate: the same play through the window's frame loop
// at 10 to 240 frames a second ends in the same state, drawing between steps never changes it,
// the dinosaur reaches a hero who stands still, or walks to and fro, in every seed, and its bites
// hurt as its jaws close.
#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "creatures/u_Obj.h"
#include "shell/session/GameFrames.h"
#include "shell/session/GameStep.h"
#include "terrain/u_World.h"
#include "tests/TestData.h"
#include "tests/soak/GameState.h"
#include "tests/soak/HuntRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Key = TestKey;
using soak::ExpectSame;
using soak::GameState;
using soak::StateOf;

// Walks, turns, looks, sprints, jumps, lifts the dinosaur's model: a new move every half second,
// a moment every frame rate under test starts a frame on, the mouse moved once at each.
soak::HeroScript Play() {
    return [last = -1](soak::SoakWorld& world, double seconds) mutable {
        const int move = static_cast<int>(std::floor(seconds * 2 + 1e-9));
        if (move == last) return;
        last = move;
        FakeControls& c = world.Controls();
        c.keys.clear();
        c.chars.clear();
        switch (move % 8) {
            case 0: c.chars = {'w'}; break;
            case 1: c.chars = {'w', 'd'}; c.keys = {Key::Shift}; break;
            case 2: c.keys = {Key::Space, Key::Up}; break;
            case 3: c.mouse = {40, -12}; c.keys = {Key::Left}; break;
            case 4: c.chars = {'s'}; c.keys = {Key::F2}; break;
            case 5: c.keys = {Key::Space, Key::Shift, Key::Down}; break;
            case 6: c.mouse = {-25, 30}; break;
            default: c.chars = {'a'}; c.keys = {Key::F3}; break;
        }
    };
}

class FixedSteps : public ::testing::Test {
protected:
    testdata::CurrentDir keepDir{std::filesystem::current_path()};
};

TEST_F(FixedSteps, SamePlayEndsTheSameAtEveryFrameRate) {
    constexpr double kSeconds = 12;
    soak::ScriptedGame reference(7);
    const soak::HuntResult ref = reference.Run(60, kSeconds, Play(), false);
    ASSERT_EQ(ref.Steps, 720u);
    const GameState expected = StateOf(reference.Game());
    for (const double fps : {10.0, 30.0, 144.0, 240.0}) {
        soak::ScriptedGame game(7);
        const soak::HuntResult got = game.Run(fps, kSeconds, Play(), false);
        EXPECT_EQ(got.Steps, ref.Steps) << fps;
        ExpectSame(StateOf(game.Game()), expected, (std::to_string(static_cast<int>(fps)) + " fps").c_str());
    }
}

TEST_F(FixedSteps, FramesDrawTheMoversBetweenTheLastTwoSteps) {
    soak::ScriptedGame scripted(3);
    TGame& game = scripted.Game();
    soak::SoakWorld& world = scripted.World();
    const auto script = Play();
    GameFrames frames(game);
    int blended = 0;
    for (int frame = 0; frame < 144 * 4; ++frame) {
        script(world, 0.25 * (frame / 36));
        const int steps = frames.Advance(game, 1.0 / 144, [&] { FixedGameStep(world.Scene(), game, world.Controls()); });
        if (steps == 0) continue;
        const GameState state = StateOf(game);
        const glm::vec3 now = game.Hero->Camera->AbsolutePosition();
        const double t = frames.Fraction();
        {
            const scene::NodeFrame keptHero = *game.Hero->KeptFrame();
            const scene::NodeFrame keptYaw = *game.Hero->YawNode->KeptFrame();
            const glm::vec3 previousEye = keptHero.Position + glm::vec3(0, 77, 0);
            const glm::vec3 presentEye = state.Hero + glm::vec3(0, 77, 0);
            const glm::vec3 expected = previousEye + (presentEye - previousEye) * static_cast<float>(t);
            const glm::vec3 drawnEye(game.Hero->Camera->AbsoluteMatrix(t)[3]);
            EXPECT_NEAR(drawnEye.x, expected.x, 1e-2) << "frame " << frame;
            EXPECT_NEAR(drawnEye.y, expected.y, 1e-2) << "frame " << frame;
            EXPECT_NEAR(drawnEye.z, expected.z, 1e-2) << "frame " << frame;
            EXPECT_NEAR(game.Hero->YawNode->FrameBetween(t).TurnAngle,
                        keptYaw.TurnAngle + (state.Turn - keptYaw.TurnAngle) * t, 1e-3);
            blended += t > 0.05 && glm::length(presentEye - previousEye) > 0.5f;
        }
        ExpectSame(StateOf(game), state, "after drawing");
        EXPECT_EQ(game.Hero->Camera->AbsolutePosition(), now);
    }
    EXPECT_GT(blended, 100) << "frames that fell between two different steps";
}

// Seconds of game time within which the dinosaur bites a hero who waits for it; measured on seeds
// 1 to 20 it took 2 to 68 s (bench/HuntBench.cpp prints the table).
constexpr double kBiteWithin = 90;

TEST_F(FixedSteps, DinosaurBitesAStandingHeroInEverySeed) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const soak::HuntResult hunt = soak::RunHunt(seed, 60, kBiteWithin);
        EXPECT_TRUE(hunt.Bitten) << "seed " << seed;
    }
}

// To and fro across the edge of its cell, a second each way, towards a free neighbour: the
// dinosaur plans anew at every crossing and still arrives.
soak::HeroScript ToAndFro() {
    return [keys = std::pair<char, char>{0, 0}](soak::SoakWorld& world, double seconds) mutable {
        const THero& hero = *world.Game().Hero;
        if (keys.first == 0) {
            const TMap& map = *hero.Map;
            // Rows follow X (d: +X, a: -X), columns follow Z (s: +Z, w: -Z).
            const struct { int dr, dc; char go, back; } ways[] = {{0, -1, 'w', 's'}, {0, 1, 's', 'w'}, {1, 0, 'd', 'a'}, {-1, 0, 'a', 'd'}};
            for (const auto& w : ways) {
                if (map.Tiles[hero.CellRow + w.dr][hero.CellCol + w.dc]->IsFree) {
                    keys = {w.go, w.back};
                    break;
                }
            }
        }
        world.Controls().chars = {static_cast<int>(seconds) % 2 == 0 ? keys.first : keys.second};
    };
}

TEST_F(FixedSteps, DinosaurBitesAHeroWalkingToAndFroInEverySeed) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const soak::HuntResult hunt = soak::RunHunt(seed, 60, kBiteWithin, ToAndFro());
        EXPECT_TRUE(hunt.Bitten) << "seed " << seed;
    }
}

}  // namespace

namespace {

// The bite's phase, 0..1, from the dinosaur's frame.
double BitePhase(const TDino& dino) {
    const double frames = dino.ActionAnim->EndFrame - dino.ActionAnim->StartFrame + 1;
    return (dino.FramePosition() - dino.ActionAnim->StartFrame) / frames;
}

}  // namespace

// With the generated data, every hurt falls on the step whose frame passes the jaws' closing (one
// step advances the bite by 1/47 of its cycle), never as the bite begins. The window's 300 ms
// timer, which cools the hurts down, is played every 18 steps.
TEST_F(FixedSteps, EveryHurtFallsAsTheJawsClose) {
    const double perStep = StepSeconds * 1000 / 30 / 26;  // 30 ms frames, 26 of them
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        soak::ScriptedGame scripted(seed);
        TGame& game = scripted.Game();
        int cooldown = game.Hero->HurtCooldown;
        int hurts = 0;
        int frame = 0;
        scripted.Run(60, 120, [&](soak::SoakWorld&, double) {
            // A bite's hurt, unlike hunger's or thirst's, starts the hero's cooldown.
            if (game.Hero->HurtCooldown > cooldown) {
                ++hurts;
                ASSERT_EQ(game.Dino->CurrentAnim, game.Dino->ActionAnim);
                const double phase = BitePhase(*game.Dino);
                EXPECT_GE(phase, game.Dino->JawsClosePhase);
                EXPECT_LT(phase, game.Dino->JawsClosePhase + perStep + 1e-9);
            }
            cooldown = game.Hero->HurtCooldown;
            if (++frame % 18 == 0) game.Hero->Tick();
        }, false);
        EXPECT_GE(hurts, 3);
    }
}
