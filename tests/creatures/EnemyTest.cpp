// The enemy's pursuit on a hand-made map: route planning, gait, close quarters, climbing.
#include "creatures/DinoTuning.h"
#include "creatures/u_Enemy.h"
#include "creatures/u_Hero.h"

#include "tests/SeededRandom.h"
#include "tests/creatures/FakeControls.h"
#include "tests/terrain/HandMadeMap.h"
#include "tests/terrain/StandInModels.h"
#include "utils/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

namespace {

class EnemyTest : public ::testing::Test {
protected:
    EnemyTest() {
        // 10 x 10 tiles walled round; the enemy starts in the middle of cell (3, 3).
        WallTheBorder(map);
        walk.Name = "walk";
        walk.StartFrame = 1;
        walk.EndFrame = 10;
        run.Name = "run";
        run.StartFrame = 11;
        run.EndFrame = 20;
        action.Name = "action";
        action.StartFrame = 21;
        action.EndFrame = 30;
        TuneBodyAsDino(enemy);
        enemy.WalkAnim = &walk;
        enemy.RunAnim = &run;
        enemy.ActionAnim = &action;
        enemy.Position = {1200, 42, 1200};
        enemy.CellRow = 3;
        enemy.CellCol = 3;
        PlaceHero(7, 7);
    }

    void PlaceHero(int row, int col, float dx = 0, float dz = 0) {
        hero.Position = {400.0f * row + dx, 0, 400.0f * col + dz};
        hero.CellRow = row;
        hero.CellCol = col;
    }

    SeededRandom seeded{11};
    StandInModels models;
    scene::DummyCube world;
    TMap& map = world.Add<TMap>(8, 8, TMap::NoTerrain{});
    FakeControls controls;
    THero& hero = world.Add<THero>(map, controls);
    TEnemy& enemy = world.Add<TEnemy>(hero, map);
    scene::ActorAnimation walk, run, action;
};

TEST_F(EnemyTest, FirstActiveFramePlansARouteAndSteersAlongIt) {
    enemy.Progress(0.02f);
    EXPECT_EQ(enemy.GoalRow, 7);
    EXPECT_EQ(enemy.GoalCol, 7);
    EXPECT_EQ(enemy.PathLength, 8);
    ASSERT_EQ(enemy.Path.size(), 9u);
    EXPECT_EQ(enemy.PathIndex, 1);
    EXPECT_EQ(enemy.NextRow, enemy.Path[1].Row);
    EXPECT_EQ(enemy.NextCol, enemy.Path[1].Col);
    EXPECT_EQ(enemy.Path.front(), (TCell{3, 3}));
    EXPECT_EQ(enemy.Path.back(), (TCell{7, 7}));
    // Of the two first steps, (3, 4) has the lower row: +Z, heading 0.
    EXPECT_EQ(enemy.Path[1], (TCell{3, 4}));
}

TEST_F(EnemyTest, AimsAtTheNextCellCentre) {
    PlaceHero(7, 3);
    enemy.Position = {1250, 42, 1150};
    enemy.Progress(0.02f);
    EXPECT_EQ(enemy.Path[1], (TCell{4, 3}));
    const float expected = static_cast<float>(std::atan2(1600.0 - 1250, 1200.0 - 1150) * 180 / 3.14159265358979);
    EXPECT_NEAR(enemy.TargetHeading, expected, 1e-4) << "from +Z towards +X";
}

TEST_F(EnemyTest, GaitByDistance) {
    struct GaitCase {
        float distance;
        const scene::ActorAnimation* anim;
        float speed, turn;
    };
    const GaitCase cases[] = {{1280, &walk, 0.8f, 4}, {1279.9f, &run, 1.4f, 7}, {3000, &walk, 0.8f, 4}, {500, &run, 1.4f, 7}};
    for (const auto& c : cases) {
        // Along +X from the enemy, into another cell.
        hero.Position = {1200 + c.distance, 0, 1200};
        map.CellAt(hero.CellRow, hero.CellCol, hero.Position.x, hero.Position.z);
        enemy.Position = {1200, 42, 1200};
        enemy.Progress(0.02f);
        EXPECT_FLOAT_EQ(enemy.HeroDistance, c.distance);
        EXPECT_EQ(enemy.CurrentAnim, c.anim) << c.distance;
        EXPECT_FLOAT_EQ(enemy.SpeedFactor, c.speed) << c.distance;
        EXPECT_FLOAT_EQ(enemy.TurnRate, c.turn) << c.distance;
    }
}

TEST_F(EnemyTest, SameCellChasesOutOfReachAndBitesWithin) {
    const float reach = enemy.Shape->Reach;  // 119
    PlaceHero(3, 3, 0, reach);
    hero.Position.x = 1200;
    hero.Position.z = 1200 + reach;
    enemy.AimJitter = 8;
    enemy.Progress(0.02f);
    EXPECT_EQ(enemy.CurrentAnim, &run) << "exactly at reach is out of reach";
    EXPECT_EQ(enemy.SpeedFactor, 1);
    EXPECT_EQ(enemy.TurnRate, 3);
    EXPECT_EQ(enemy.AimJitter, 0);
    EXPECT_EQ(enemy.NextRow, 3);
    EXPECT_EQ(enemy.NextCol, 3);
    EXPECT_EQ(hero.Live, 100);

    enemy.Position = {1200, 42, 1200};
    hero.Position.z = 1200 + reach - 0.5f;
    enemy.Progress(0.02f);
    EXPECT_EQ(enemy.CurrentAnim, &action);
    EXPECT_EQ(enemy.SpeedFactor, 0);
    EXPECT_EQ(enemy.TurnRate, 1);
    EXPECT_EQ(hero.Live, 100) << "the bite begins with the mouth shut";
    const glm::vec3 still = enemy.Position;
    enemy.Progress(0.02f);
    EXPECT_EQ(enemy.Position.x, still.x) << "no move while biting";
    EXPECT_EQ(enemy.Position.z, still.z);
}

// One hurt a snap, on the step that passes the jaws' closing; the hero's cooldown still rules.
TEST_F(EnemyTest, TheBiteHurtsAsTheJawsClose) {
    PlaceHero(3, 3, 0, 60);
    enemy.Interval = DinoTuning.Interval;
    enemy.AnimationMode = scene::AnimationMode::aamLoop;
    enemy.JawsClosePhase = DinoTuning.JawsClosePhase;
    // The action clip is frames 21..30: ten frames of 30 ms, so the jaws close 156 ms in.
    std::vector<int> hurtAt;
    float live = hero.Live;
    for (int step = 0; step < 60 * 2; ++step) {
        enemy.DoProgress(1.0 / 60);
        enemy.Progress(1.0f / 60);
        if (hero.Live < live) hurtAt.push_back(step);
        live = hero.Live;
        if (step % 18 == 17) hero.Tick();  // 300 ms ticks of the hero's cooldown
    }
    // Snaps at steps 0 + 9.36, then every 18: the cooldown of five ticks lets every other in.
    ASSERT_GE(hurtAt.size(), 2u);
    EXPECT_EQ(hurtAt[0], 10) << "the step after the bite began, plus 156 ms";
    for (std::size_t k = 1; k < hurtAt.size(); ++k) {
        EXPECT_EQ((hurtAt[k] - hurtAt[0]) % 18, 0) << "each hurt on a closing of the jaws, hurt " << k;
    }
}

TEST_F(EnemyTest, AimCountdownRefreshesEvery27thFrameAndCarriesOver) {
    PlaceHero(3, 3);
    hero.Position = {1250, 0, 1250};
    enemy.Progress(0.02f);  // countdown 0 -> -1, no aim yet
    EXPECT_EQ(enemy.TargetHeading, 0);
    EXPECT_EQ(enemy.AimCountdown, -1);
    enemy.Progress(0.02f);  // aims on the second frame
    EXPECT_EQ(enemy.AimCountdown, 25);
    EXPECT_NEAR(enemy.TargetHeading, 45, 0.5);
    hero.Position = {1150, 0, 1250};
    for (int frame = 3; frame <= 29; ++frame) {
        enemy.Progress(0.02f);
        if (frame < 29) {
            EXPECT_NEAR(enemy.TargetHeading, 45, 3) << "held between aims, frame " << frame;
        }
    }
    EXPECT_GT(enemy.TargetHeading, 270) << "re-aimed on the 27th frame after the last aim";
}

TEST_F(EnemyTest, ArrivalNeedsToBeStrictlyWithinFiftyUnits) {
    enemy.Progress(0.02f);  // route (3,3) -> ... -> (7,7), steering to Path[1]
    ASSERT_EQ(enemy.PathIndex, 1);
    const TCell next = enemy.Path[1];
    const float cx = 400.0f * next.Row;
    const float cz = 400.0f * next.Col;
    enemy.SpeedFactor = 0;
    enemy.BaseSpeed = 0;  // stand still where we put it
    enemy.Position = {cx - 50, 42, cz};
    enemy.Progress(0.02f);
    EXPECT_EQ(enemy.PathIndex, 1) << "exactly 50 away is not arrived";
    enemy.Position = {cx - 49.9f, 42, cz};
    enemy.Progress(0.02f);
    EXPECT_EQ(enemy.PathIndex, 2);
    EXPECT_EQ(enemy.NextRow, enemy.Path[2].Row);
    EXPECT_EQ(enemy.NextCol, enemy.Path[2].Col);
}

TEST_F(EnemyTest, SearchesAgainOnlyWhenTheHeroChangesCell) {
    enemy.Progress(0.02f);
    enemy.Path[3] = TCell{9, 9};  // a mark: survives unless a new search runs
    hero.Position.x += 100;       // same cell (7, 7)
    enemy.Progress(0.02f);
    EXPECT_EQ(enemy.Path[3], (TCell{9, 9}));
    PlaceHero(7, 6);
    enemy.Progress(0.02f);
    EXPECT_NE(enemy.Path[3], (TCell{9, 9}));
    EXPECT_EQ(enemy.PathIndex, 1);
    EXPECT_EQ(enemy.PathLength, 7);
    EXPECT_EQ(enemy.Path.size(), 8u);
}

TEST_F(EnemyTest, RouteOfOneStepLeadsIntoTheHerosCell) {
    PlaceHero(4, 3);
    enemy.Progress(0.02f);
    EXPECT_EQ(enemy.PathLength, 1);
    EXPECT_EQ(enemy.PathIndex, 1);
    EXPECT_EQ(enemy.NextRow, 4);
    EXPECT_EQ(enemy.NextCol, 3);
}

TEST_F(EnemyTest, ClimbingGapShrinksToTwoAndAHalf) {
    for (int r = 1; r < map.Rows; ++r) {
        for (int c = 1; c < map.Cols; ++c) map.Tiles[r][c]->SetHeight(100);
    }
    enemy.Ground = 100;
    enemy.Position.y = 100 + 42 - 30;  // feet 30 below the ground
    enemy.BaseSpeed = 0;
    enemy.Progress(0.02f);
    EXPECT_FLOAT_EQ(enemy.VertSpeed, 3);
    enemy.Progress(0.02f);
    EXPECT_FLOAT_EQ(enemy.Position.y, 100 + 42 - 30 + 2.75f);
    EXPECT_FLOAT_EQ(enemy.VertSpeed, 2.725f);
    for (int i = 0; i < 300; ++i) enemy.Progress(0.02f);
    EXPECT_NEAR(enemy.Position.y + enemy.FootOffset, 100 - 2.5f, 1e-3);
}

TEST_F(EnemyTest, FeetAboveTheGroundFallTwoPerFrame) {
    enemy.BaseSpeed = 0;
    enemy.Position.y = 42 + 10;
    for (int i = 1; i <= 5; ++i) {
        enemy.Progress(0.02f);
        EXPECT_FLOAT_EQ(enemy.Position.y, 52 - 2.0f * i);
    }
    enemy.Progress(0.02f);
    EXPECT_FLOAT_EQ(enemy.Position.y, 42) << "lands on the ground and stays";
    enemy.Progress(0.02f);
    EXPECT_FLOAT_EQ(enemy.Position.y, 42);
}

TEST_F(EnemyTest, FeetRisingExactlyToTheGroundStop) {
    // Feet level with the ground count as below it, unlike the hero's.
    enemy.BaseSpeed = 0;
    enemy.Position.y = 42 - 4;
    enemy.VertSpeed = 4.25f;
    enemy.Progress(0.02f);
    EXPECT_EQ(enemy.Position.y, 42);
    EXPECT_EQ(enemy.VertSpeed, 0);
    enemy.Progress(0.02f);
    EXPECT_EQ(enemy.Position.y, 42);
}

TEST_F(EnemyTest, HighStepIsRefused) {
    map.Tiles[4][3]->SetHeight(42 + 80);  // rise of StepHeight above the origin
    enemy.Heading = 90;
    enemy.TargetHeading = 90;
    PlaceHero(3, 3);  // same cell: chase at factor 1 towards +X
    hero.Position = {1001, 0, 1200};  // same cell, out of reach, behind: no re-aim for now
    enemy.Position = {1300, 42, 1200};
    enemy.AimCountdown = 10;
    enemy.Progress(0.1f);
    EXPECT_EQ(enemy.Position.x, 1300) << "blocked";
    map.Tiles[4][3]->SetHeight(42 + 79.9f);
    enemy.Progress(0.1f);
    EXPECT_GT(enemy.Position.x, 1300);
}

TEST_F(EnemyTest, LifeZeroOnlyMeasures) {
    enemy.Life = 0;
    enemy.Progress(0.02f);
    EXPECT_NEAR(enemy.HeroDistance, std::sqrt(2.0f) * 1600, 1e-2);
    EXPECT_EQ(enemy.CurrentAnim, nullptr);
    EXPECT_EQ(enemy.Position, glm::vec3(1200, 42, 1200));
    EXPECT_EQ(enemy.PathLength, 0);
}

TEST_F(EnemyTest, ZeroFrameTimeTurnsButDoesNotWalk) {
    PlaceHero(7, 3);  // first step +X, heading 90
    enemy.Progress(0);
    EXPECT_EQ(enemy.Position.x, 1200);
    EXPECT_EQ(enemy.Position.z, 1200);
    EXPECT_FLOAT_EQ(enemy.Heading, 4) << "walking turn rate towards 90";
    EXPECT_FLOAT_EQ(enemy.RollAngle(), 4);
}

TEST_F(EnemyTest, SetAnimationSwitchesOnlyOnChange) {
    enemy.setAnimation(&run);
    EXPECT_EQ(enemy.CurrentAnim, &run);
    EXPECT_EQ(enemy.StartFrame(), 11);
    enemy.setAnimation(nullptr);
    EXPECT_EQ(enemy.CurrentAnim, nullptr) << "recorded";
    EXPECT_EQ(enemy.StartFrame(), 11) << "but nothing switched";
}

}  // namespace

TEST_F(EnemyTest, ReAimsAtTheRouteCellEveryStep) {
    PlaceHero(7, 3);
    enemy.Progress(1.0f / 60);
    ASSERT_EQ(enemy.PathIndex, 1);
    // Pushed off its line (a turn, a slide along a wall), it aims from where it now stands.
    enemy.Position = {1320, 42, 1130};
    enemy.Progress(0.0f);
    const glm::vec3& next = map.Tiles[enemy.NextRow][enemy.NextCol]->Position;
    const float expected = static_cast<float>(std::atan2(next.x - 1320.0, next.z - 1130.0) * 180 / 3.14159265358979);
    EXPECT_NEAR(enemy.TargetHeading, expected < 0 ? expected + 360 : expected, 1e-3);
}

TEST_F(EnemyTest, RoundsCornersToAHeroWhoStandsStill) {
    // A wall across rows 4 and 5 from the left: the route bends twice on its way round.
    for (int c = 1; c <= 5; ++c) MakeWall(map, 5, c);
    PlaceHero(7, 2);
    int steps = 0;
    while (steps < 60 * 20 && !(enemy.CellRow == hero.CellRow && enemy.CellCol == hero.CellCol)) {
        enemy.Progress(1.0f / 60);
        ++steps;
    }
    EXPECT_LT(steps, 60 * 20) << "stuck at cell (" << enemy.CellRow << ", " << enemy.CellCol << ")";
}

namespace {

// Runs the enemy at 60 steps a second until it shares the hero's cell; the steps it took, or the
// limit.
int StepsToTheHero(TEnemy& enemy, const THero& hero, int limit) {
    int steps = 0;
    while (steps < limit && !(enemy.CellRow == hero.CellRow && enemy.CellCol == hero.CellCol)) {
        enemy.Progress(1.0f / 60);
        ++steps;
    }
    return steps;
}

}  // namespace

// Maps on which the dinosaur once stopped hunting for good.
TEST_F(EnemyTest, NeverStuckOnTheseMaps) {
    struct StuckCase {
        const char* what;
        std::function<void()> make;
    };
    const StuckCase cases[] = {
        {"the hero straight behind, the aim flickering across 0/360",
         [this] {
             enemy.Heading = 180;
             PlaceHero(3, 7);
         }},
        {"in a pit dug into a wall, facing its end, the hero gone",
         [this] {
             TTile& pit = *map.Tiles[3][4];
             pit.SetHeight(-50);
             pit.IsWater = true;
             map.Maze[3][4] = true;  // the maze still has its wall there
             MakeWall(map, 2, 4);
             MakeWall(map, 4, 4);
             MakeWall(map, 3, 5);
             enemy.Position = {1200, -50 + 42, 1600};
             enemy.Ground = -50;
             enemy.CellCol = 4;
             enemy.Heading = 0;
             PlaceHero(6, 3);
         }},
        {"the short way leads up a rise it cannot climb",
         [this] {
             // Column 4 is a ledge 130 high across the map, 60 at row 7.
             for (int r = 1; r < map.Rows; ++r) map.Tiles[r][4]->SetHeight(130);
             map.Tiles[7][4]->SetHeight(60);
             enemy.Position = {1200, 42, 800};
             enemy.CellCol = 2;
             enemy.Heading = 0;
             PlaceHero(3, 6);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh map and enemy for each case.
        for (int r = 1; r < map.Rows; ++r) {
            for (int col = 1; col < map.Cols; ++col) {
                map.Maze[r][col] = false;
                map.Tiles[r][col]->IsFree = true;
                map.Tiles[r][col]->IsWater = false;
                map.Tiles[r][col]->SetHeight(0);
            }
        }
        enemy.Position = {1200, 42, 1200};
        enemy.Ground = 0;
        enemy.CellRow = 3;
        enemy.CellCol = 3;
        enemy.GoalRow = enemy.GoalCol = 0;
        enemy.Path.clear();
        enemy.PathIndex = enemy.PathLength = 0;
        enemy.TurnSign = 0;
        c.make();
        const int limit = 60 * 30;
        EXPECT_LT(StepsToTheHero(enemy, hero, limit), limit)
            << "stuck at (" << enemy.Position.x << ", " << enemy.Position.z << ") heading " << enemy.Heading;
    }
}

// Walks beyond 1280 + 200 only, once running; one change to running each time it comes near.
TEST_F(EnemyTest, RunsOnUntilTheMarginIsPassed) {
    const std::pair<float, const scene::ActorAnimation*> steps[] = {
        {1500, &walk}, {1300, &walk}, {1279, &run},  {1300, &run},
        {1479, &run},  {1480, &walk}, {1300, &walk}, {1200, &run}};
    for (const auto& [distance, anim] : steps) {
        hero.Position = {1200 + distance, 0, 1200};
        map.CellAt(hero.CellRow, hero.CellCol, hero.Position.x, hero.Position.z);
        enemy.Position = {1200, 42, 1200};
        enemy.Progress(0.0f);
        EXPECT_EQ(enemy.CurrentAnim, anim) << distance;
    }
}

// The turn takes the short way round and lands on the target; nearly behind, it keeps its way.
TEST_F(EnemyTest, TurnsTheShortWay) {
    struct TurnCase {
        float heading, target, after;
    };
    // Chasing in the hero's cell: 3 degrees a step, the aim held by the countdown.
    const TurnCase cases[] = {{350, 10, 353}, {10, 350, 7},  {100, 300, 97}, {300, 100, 303},
                              {90, 91.5f, 91.5f}, {0, 359, 359}, {359, 1, 1}};
    PlaceHero(3, 3, 0, 190);  // out of reach
    enemy.BaseSpeed = 0;
    for (const auto& c : cases) {
        enemy.Heading = c.heading;
        enemy.TargetHeading = c.target;
        enemy.TurnSign = 0;
        enemy.AimCountdown = 1000;
        enemy.Progress(1.0f / 60);
        EXPECT_FLOAT_EQ(enemy.Heading, c.after) << c.heading << " towards " << c.target;
    }
    // The aim flickers across the seam straight behind: the turn goes on one way.
    enemy.Heading = 180;
    enemy.TurnSign = 0;
    float last = enemy.Heading;
    for (int step = 0; step < 20; ++step) {
        enemy.TargetHeading = step % 2 ? 359.9f : 0.1f;
        enemy.AimCountdown = 1000;
        enemy.Progress(1.0f / 60);
        EXPECT_FLOAT_EQ(enemy.Heading, last - 3) << "step " << step;
        last = enemy.Heading;
    }
}

// Within 420 units the run turns into the charge and back, the stride's phase kept either way.
TEST_F(EnemyTest, ChargesNearTheHeroAtTheRunsPhase) {
    scene::ActorAnimation charge;
    charge.Name = "charge";
    charge.StartFrame = 31;
    charge.EndFrame = 40;
    enemy.ChargeAnim = &charge;
    const auto heroAt = [&](float distance) {
        hero.Position = {1200 + distance, 0, 1200};
        map.CellAt(hero.CellRow, hero.CellCol, hero.Position.x, hero.Position.z);
        enemy.Position = {1200, 42, 1200};
        enemy.Progress(0.0f);
    };
    heroAt(1000);
    ASSERT_EQ(enemy.CurrentAnim, &run);
    enemy.SetFramePosition(11 + 3.5);
    heroAt(419);
    EXPECT_EQ(enemy.CurrentAnim, &charge);
    EXPECT_TRUE(enemy.Running());
    EXPECT_DOUBLE_EQ(enemy.FramePosition(), 31 + 3.5) << "the same point of the stride";
    enemy.SetFramePosition(31 + 7.25);
    heroAt(421);
    EXPECT_EQ(enemy.CurrentAnim, &run);
    EXPECT_DOUBLE_EQ(enemy.FramePosition(), 11 + 7.25);
    heroAt(1400);
    EXPECT_EQ(enemy.CurrentAnim, &run) << "still within the walk's margin";
    // Into the bite the clip starts at its beginning, as the jaws' timing needs.
    PlaceHero(3, 3, 0, 60);
    enemy.Position = {1200, 42, 1200};
    enemy.Progress(0.0f);
    EXPECT_EQ(enemy.CurrentAnim, &action);
    EXPECT_DOUBLE_EQ(enemy.FramePosition(), 21);
}
