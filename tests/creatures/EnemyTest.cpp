// The enemy's pursuit on a hand-made map: route planning, gait, close quarters and the bite, its
// body against the hero and the walls, climbing and falling, the sleep at the start, the threat.
#include "creatures/DinoTuning.h"
#include "creatures/u_Body.h"
#include "creatures/u_Enemy.h"
#include "creatures/u_Hero.h"

#include "tests/SeededRandom.h"
#include "tests/creatures/FakeControls.h"
#include "tests/terrain/HandMadeMap.h"
#include "tests/terrain/StandInModels.h"
#include "utils/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        enemy.SleepSteps = 0;  // awake from the first step; the sleep has a test of its own
        enemy.ThreatPerStep = 0;  // and at the base pace, the threat growing only in its own test
        enemy.PaceAtStart = enemy.PaceAtCap = enemy.TurnAtCap = 1;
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

    // The hero far off in a cell the enemy has no route to: it keeps whatever target it has.
    void HoldTheTarget() {
        PlaceHero(7, 7);
        enemy.GoalRow = 7;
        enemy.GoalCol = 7;
        enemy.Path.clear();
        enemy.BaseSpeed = 0;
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
    while (steps < 60 * 20 && !enemy.AtCloseQuarters()) {
        enemy.Progress(1.0f / 60);
        ++steps;
    }
    EXPECT_LT(steps, 60 * 20) << "stuck at cell (" << enemy.CellRow << ", " << enemy.CellCol << ")";
}

namespace {

// Runs the enemy at 60 steps a second until it is at close quarters with the hero; the steps it
// took, or the limit.
int StepsToTheHero(TEnemy& enemy, int limit) {
    int steps = 0;
    while (steps < limit && !enemy.AtCloseQuarters()) {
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
        EXPECT_LT(StepsToTheHero(enemy, limit), limit)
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
    // Walking, 4 degrees a step; no route to the hero's cell, so the target is held.
    const TurnCase cases[] = {{350, 10, 354}, {10, 350, 6},  {100, 300, 96}, {300, 100, 304},
                              {90, 91.5f, 91.5f}, {0, 359, 359}, {359, 1, 1}};
    HoldTheTarget();
    for (const auto& c : cases) {
        enemy.Heading = c.heading;
        enemy.TargetHeading = c.target;
        enemy.TurnSign = 0;
        enemy.Progress(1.0f / 60);
        EXPECT_FLOAT_EQ(enemy.Heading, c.after) << c.heading << " towards " << c.target;
    }
    // The aim flickers across the seam straight behind: the turn goes on one way.
    enemy.Heading = 180;
    enemy.TurnSign = 0;
    float last = enemy.Heading;
    for (int step = 0; step < 20; ++step) {
        enemy.TargetHeading = step % 2 ? 359.9f : 0.1f;
        enemy.Progress(1.0f / 60);
        EXPECT_FLOAT_EQ(enemy.Heading, last - 4) << "step " << step;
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
    PlaceHero(3, 3, 100, 0);
    enemy.Position = {1200, 42, 1200};
    enemy.Heading = 90;
    enemy.Progress(0.0f);
    EXPECT_EQ(enemy.CurrentAnim, &action);
    EXPECT_DOUBLE_EQ(enemy.FramePosition(), 21);
}

namespace {

// The enemy with the bite's real timing (the action clip's jaws close 156 ms in), stepped with its
// clips at 60 steps a second and the hero's 300 ms ticks.
class CloseQuartersTest : public EnemyTest {
protected:
    CloseQuartersTest() {
        charge.Name = "charge";
        charge.StartFrame = 31;
        charge.EndFrame = 40;
        enemy.ChargeAnim = &charge;
        enemy.Interval = DinoTuning.Interval;
        enemy.AnimationMode = scene::AnimationMode::aamLoop;
        enemy.JawsClosePhase = DinoTuning.JawsClosePhase;
    }

    // One step of the enemy (and the hero's tick every 18th); true when it hurt the hero.
    bool Step() {
        const float live = hero.Live;
        enemy.DoProgress(1.0 / 60);
        enemy.Progress(1.0f / 60);
        if (++steps_ % 18 == 0) hero.Tick();
        return hero.Live < live;
    }

    // The hero at (X, Z), its cell tracked.
    void HeroAt(float X, float Z) {
        hero.Position.x = X;
        hero.Position.z = Z;
        (void)map.CellAt(hero.CellRow, hero.CellCol, X, Z);
    }

    static constexpr float HeroStep = 270.0f / 60;  // the hero's walk, a step

    scene::ActorAnimation charge;
    int steps_ = 0;
};

}  // namespace

// A step over a tile edge does not end the fight: near, on an open neighbouring tile, it is close
// quarters still; across a wall, or far above, it is not.
TEST_F(CloseQuartersTest, CloseQuartersByDistanceNotByTile) {
    struct Case {
        const char* what;
        float x, z, y;
        bool wall;
        bool close;
    };
    const Case cases[] = {
        {"same tile, near", 1300, 1400 - 10, 0, false, true},
        {"60 over the edge into the next tile", 1300, 1400 + 60, 0, false, true},
        {"over the edge but 260 or more away", 1300, 1300 + 260, 0, false, false},
        {"diagonal tile at a four-tile corner", 1400 + 40, 1400 + 40, 0, false, true},
        {"diagonal with a wall tile between", 1400 + 40, 1400 + 40, 0, true, false},
        {"near but 60 higher", 1300, 1400 - 10, 60, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.wall) MakeWall(map, 4, 3);
        HeroAt(c.x, c.z);
        hero.Position.y = c.y;
        enemy.Position = {1300, 42, 1300};
        enemy.HeroDistance = std::hypot(c.x - 1300, c.z - 1300);
        EXPECT_EQ(enemy.AtCloseQuarters(), c.close);
        if (c.wall) {
            map.Maze[4][3] = false;
            map.Tiles[4][3]->IsFree = true;
        }
    }
}

// The hero who steps over the edge as the enemy comes into its tile, and back again as it
// follows, is bitten all the same; in close quarters the enemy aims at the hero every step.
TEST_F(CloseQuartersTest, StepsOverAnEdgeDoNotSaveTheHero) {
    const float in = 1400 - 30;
    const float over = 1400 + 60;
    HeroAt(1200, in);
    float goal = in;
    enemy.Position = {1200, 42, 1200 - 300};
    bool bitten = false;
    for (int step = 0; step < 60 * 20 && !bitten; ++step) {
        // The moment the enemy enters the hero's tile, the hero walks over to the other side.
        if (enemy.CellCol == hero.CellCol && enemy.CellRow == hero.CellRow) goal = hero.CellCol == 3 ? over : in;
        HeroAt(1200, hero.Position.z + std::clamp(goal - hero.Position.z, -HeroStep, HeroStep));
        bitten = Step();
        if (enemy.AtCloseQuarters() && !enemy.BiteUnderway) {
            const float bearing = static_cast<float>(
                std::atan2(hero.Position.x - enemy.Position.x, hero.Position.z - enemy.Position.z) * 180 / 3.14159265358979);
            EXPECT_NEAR(std::remainder(enemy.TargetHeading - bearing, 360.0f), 0, 0.01) << "step " << step;
        }
    }
    EXPECT_TRUE(bitten);
}

// A started bite plays through to its jaws closing; a hero who has stepped out of reach (or round
// behind) by then is missed, and one still in reach and in front is hurt, the bite's place kept.
TEST_F(CloseQuartersTest, TheBiteCommitsAndHurtsOnlyInReachAndInFront) {
    struct Case {
        const char* what;
        float x, z;  // where the hero is as the jaws close
        bool hurt;
    };
    const Case cases[] = {
        {"in reach, straight ahead", 1200, 1200 + 110, true},
        {"stepped back out of reach", 1200, 1200 + 250, false},
        {"round to the side", 1200 + 110, 1200 + 10, false},
        {"behind", 1200, 1200 - 110, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy.Position = {1200, 42, 1200};
        enemy.Heading = enemy.TargetHeading = 0;
        enemy.setAnimation(&walk);
        enemy.BiteUnderway = false;
        hero.HurtCooldown = 0;
        hero.Live = 100;
        HeroAt(1200, 1200 + 110);
        enemy.BaseSpeed = 0;  // where the case puts it
        enemy.TurnRate = 0;
        ASSERT_FALSE(Step());
        ASSERT_EQ(enemy.CurrentAnim, &action) << "in reach, in front: a bite starts";
        ASSERT_TRUE(enemy.BiteUnderway);
        HeroAt(c.x, c.z);
        bool hurt = false;
        int held = 0;
        while (enemy.BiteUnderway && held < 60) {
            EXPECT_EQ(enemy.CurrentAnim, &action) << "not dropped before the jaws close";
            hurt = Step() || hurt;
            ++held;
        }
        EXPECT_LT(held, 60);
        EXPECT_EQ(hurt, c.hurt);
        if (c.hurt) {
            EXPECT_EQ(hero.HurtsTaken > 0, true);
            EXPECT_EQ(hero.LastHurtFrom, enemy.Position) << "where the hurt came from, for the view's cue";
        }
        enemy.BaseSpeed = DinoTuning.BaseSpeed;
    }
}

// A hero who strafes round the enemy facing it, backing off to stay 160 to 220 units away, is
// followed and bitten.
TEST_F(CloseQuartersTest, CirclingTheEnemyDoesNotSaveTheHero) {
    enemy.Position = {1600, 42, 1200};
    enemy.CellRow = 4;
    enemy.CellCol = 3;
    HeroAt(1600, 1200 + 190);
    bool bitten = false;
    for (int step = 0; step < 60 * 60 && !bitten; ++step) {
        glm::vec2 away(hero.Position.x - enemy.Position.x, hero.Position.z - enemy.Position.z);
        const float d = glm::length(away);
        away /= d;
        glm::vec2 move(away.y, -away.x);  // sideways
        if (d < 160) move += away;
        if (d > 220) move -= away;
        move *= HeroStep;
        // Kept on the open ground inside the border.
        HeroAt(std::clamp(hero.Position.x + move.x, 250.0f, 3350.0f), std::clamp(hero.Position.z + move.y, 250.0f, 3350.0f));
        bitten = Step();
    }
    EXPECT_TRUE(bitten);
}

// Walking straight at the enemy the hero stops at its outline: never nearer than the bite's
// distance ahead, its eye never inside the mesh drawn there, and never through to the other side.
TEST_F(CloseQuartersTest, TheHeroCannotWalkIntoOrThroughTheBody) {
    enemy.Position = {1600, 42, 1200};
    enemy.Heading = enemy.TargetHeading = 0;  // facing +Z
    HeroAt(1600, 1200 + 300);
    hero.Position.y = 0;
    hero.YawNode->SetTurnAngle(0);  // looking along -Z, at the enemy
    controls.keys = {TestKey::Up};
    enemy.Life = 0;  // it stands; its outline is still set each step
    float nearest = 1e9f;
    for (int step = 0; step < 60 * 3; ++step) {
        enemy.Progress(1.0f / 60);
        enemy.Life = 20;
        enemy.SleepSteps = 1000;  // asleep: standing, its body in place
        hero.Move(1.0f / 60);
        nearest = std::min(nearest, hero.Position.z - 1200);
    }
    EXPECT_GE(nearest, 90 - 1) << "stopped at the front of the outline";
    EXPECT_LE(nearest, 100) << "and right against it";
    // From the side it slides along the outline, never into it.
    HeroAt(1600 + 200, 1200);
    hero.YawNode->SetTurnAngle(270);  // looking along -X
    float closest = 1e9f;
    for (int step = 0; step < 60 * 3; ++step) {
        enemy.Progress(1.0f / 60);
        hero.Move(1.0f / 60);
        closest = std::min(closest, hero.Position.x - 1600);
    }
    EXPECT_GE(closest, HeroClearance - 1);
}

// The enemy's own move does not carry its body over the hero, and a hero it comes over is
// shoved out.
TEST_F(CloseQuartersTest, TheBodyShovesTheHeroOut) {
    enemy.Position = {1600, 42, 1200};
    enemy.Heading = enemy.TargetHeading = 0;
    HeroAt(1600 + 10, 1200 - 60);  // under the body, behind its middle
    enemy.SleepSteps = 10;
    enemy.Progress(1.0f / 60);
    EXPECT_LE(Depth(hero.Obstacle, hero.Position.x, hero.Position.z), 0.01f);
}

// Turning in a corridor next to a wall, no part of the body swings into the wall: it turns about
// its middle or moves off a little, and still comes round.
TEST_F(CloseQuartersTest, TheTailKeepsOutOfWallsWhileTurning) {
    // A corridor along Z: walls in rows 2 and 4, the enemy in row 3 near its end wall.
    for (int c = 1; c < map.Cols; ++c) {
        MakeWall(map, 2, c);
        MakeWall(map, 4, c);
    }
    MakeWall(map, 3, 1);
    enemy.Position = {1200, 42, 800 + 30};
    enemy.CellRow = 3;
    enemy.CellCol = 2;
    enemy.Heading = 180;  // facing the end wall
    HoldTheTarget();
    PlaceHero(3, 7);
    enemy.TargetHeading = 0;
    enemy.setAnimation(&action);  // the crouch: the longest tail
    ASSERT_TRUE(BodyClearOfWalls(map, enemy.Layout(), enemy.Place()));
    for (int step = 0; step < 120; ++step) {
        enemy.Progress(1.0f / 60);
        ASSERT_TRUE(BodyClearOfWalls(map, enemy.Layout(), enemy.Place())) << "step " << step;
    }
    EXPECT_NEAR(enemy.Heading, 0, 1e-3) << "came round";
}

// The body stands on the highest ground under its feet: over a pit's rim it stays up until its
// feet have left the rim. Into a pit it could climb out of it steps down as quickly as it climbs;
// off a drop deeper than that it falls with gravity, faster each step. Either way it lands on the
// floor, not in it.
TEST_F(CloseQuartersTest, FeetOnAPitRimThenDownIntoIt) {
    const struct {
        float Floor;
        bool Falls;
    } cases[] = {{-50, false}, {-250, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Floor);
        map.Tiles[3][4]->SetHeight(c.Floor);  // the pit ahead (+Z)
        HoldTheTarget();
        enemy.Heading = enemy.TargetHeading = 0;
        enemy.VertSpeed = 0;
        // The feet reach 18 + 66 ahead: the front foot over the pit, the back ones on the rim.
        enemy.Position = {1200, 42, 1400 - 40};
        enemy.Progress(1.0f / 60);
        EXPECT_FLOAT_EQ(enemy.Position.y + enemy.FootOffset, 0) << "on the rim";
        // Right over the pit.
        enemy.Position.z = 1400 + 150;
        std::vector<float> drops;
        float y = enemy.Position.y;
        for (int step = 0; step < 60; ++step) {
            enemy.Progress(1.0f / 60);
            drops.push_back(y - enemy.Position.y);
            y = enemy.Position.y;
        }
        if (c.Falls) {
            EXPECT_GT(drops[2], drops[1]);
            EXPECT_GT(drops[1], drops[0]) << "gravity: faster each step";
        } else {
            EXPECT_GE(drops[0], -c.Floor / 2) << "a step down, not a fall";
            EXPECT_LT(drops[5], 1.0f) << "down within a few steps";
        }
        EXPECT_FLOAT_EQ(enemy.Position.y + enemy.FootOffset, c.Floor) << "lands on the pit floor, not in it";
        EXPECT_EQ(enemy.VertSpeed, 0);
    }
}

// Feet below the ground after a move (a step up) climb onto it within a few steps, and rest on it.
TEST_F(CloseQuartersTest, ClimbsOntoAStepQuickly) {
    for (int r = 1; r < map.Rows; ++r) {
        for (int c = 1; c < map.Cols; ++c) map.Tiles[r][c]->SetHeight(60);
    }
    HoldTheTarget();
    enemy.Progress(1.0f / 60);
    int steps = 1;
    while (enemy.Position.y + enemy.FootOffset < 60 && steps < 60) {
        enemy.Progress(1.0f / 60);
        ++steps;
    }
    EXPECT_LE(steps, 8);
    EXPECT_FLOAT_EQ(enemy.Position.y + enemy.FootOffset, 60);
}

// A rise of StepHeight or more above the origin is refused, just under it taken.
TEST_F(CloseQuartersTest, HighStepIsRefused) {
    HoldTheTarget();
    enemy.BaseSpeed = DinoTuning.BaseSpeed;
    enemy.Heading = enemy.TargetHeading = 90;
    enemy.Position = {1300, 42, 1200};
    map.Tiles[4][3]->SetHeight(42 + 80);
    enemy.Progress(0.2f);  // the front foot over the next tile
    EXPECT_EQ(enemy.Position.x, 1300) << "blocked";
    map.Tiles[4][3]->SetHeight(42 + 79.9f);
    enemy.Progress(0.2f);
    EXPECT_GT(enemy.Position.x, 1300);
}

// Two routes of the same length: the one being followed is kept when the hero's next cell
// only lengthens it by the same step, so it does not flip between them.
TEST_F(EnemyTest, KeepsItsRouteWhenANewOneIsNoShorter) {
    PlaceHero(5, 5);
    enemy.Progress(1.0f / 60);
    ASSERT_EQ(enemy.PathLength, 4);
    const std::vector<TCell> first = enemy.Path;
    // Through (4, 3), (5, 3), (5, 4); the hero steps to (5, 6), one further along the same line.
    PlaceHero(5, 6);
    enemy.Progress(1.0f / 60);
    ASSERT_EQ(enemy.PathLength, 5);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), enemy.Path.begin())) << "the old route, one step longer";
    EXPECT_EQ(enemy.Path.back(), (TCell{5, 6}));
    // Back to (5, 5): on the kept route, which is cut there.
    PlaceHero(5, 5);
    enemy.Progress(1.0f / 60);
    EXPECT_EQ(enemy.PathLength, 4);
    EXPECT_EQ(enemy.Path, first);
    // A cell a shorter new route reaches: the new route.
    PlaceHero(3, 6);
    enemy.Progress(1.0f / 60);
    EXPECT_EQ(enemy.Path.back(), (TCell{3, 6}));
    EXPECT_EQ(enemy.PathLength, 3);
}

// Asleep for its first steps: it stands where it is, its clip held, and cannot hurt.
TEST_F(CloseQuartersTest, SleepsThroughTheGrace) {
    enemy.SleepSteps = DinoTuning.SleepSteps;
    HeroAt(1200, 1200 + 110);
    const glm::vec3 start = enemy.Position;
    for (int step = 1; step < DinoTuning.SleepSteps; ++step) {
        ASSERT_FALSE(Step()) << "step " << step;
    }
    EXPECT_EQ(enemy.Position, start);
    EXPECT_EQ(enemy.AnimationMode, scene::AnimationMode::aamNone) << "held";
    Step();
    EXPECT_EQ(enemy.SleepSteps, 0);
    EXPECT_EQ(enemy.AnimationMode, scene::AnimationMode::aamLoop) << "awake";
    bool bitten = false;
    for (int step = 0; step < 60 * 3 && !bitten; ++step) bitten = Step();
    EXPECT_TRUE(bitten) << "and then it bites";
}

// The threat grows with the steps awake up to its cap, and with it the pace of the run.
TEST_F(EnemyTest, TheThreatGrowsToItsCapAndQuickensThePace) {
    HoldTheTarget();
    PlaceHero(3, 5);  // near enough to run, in the cell the held goal names
    enemy.GoalRow = 3;
    enemy.GoalCol = 5;
    enemy.BaseSpeed = DinoTuning.BaseSpeed;
    enemy.ThreatPerStep = 0.25f;
    enemy.PaceAtStart = DinoTuning.PaceAtStart;
    enemy.PaceAtCap = DinoTuning.PaceAtCap;
    const auto stride = [&] {
        enemy.Position = {1200, 42, 1200};
        enemy.Heading = enemy.TargetHeading = 0;
        enemy.Progress(1.0f / 60);
        return enemy.Position.z - 1200;
    };
    enemy.Threat = -enemy.ThreatPerStep;  // 0 after the step's growth
    const float slow = stride();
    EXPECT_FLOAT_EQ(enemy.Threat, 0);
    for (int i = 0; i < 10; ++i) (void)stride();
    EXPECT_FLOAT_EQ(enemy.Threat, 1) << "capped";
    const float fast = stride();
    EXPECT_NEAR(fast / slow, DinoTuning.PaceAtCap / DinoTuning.PaceAtStart, 1e-4);
}

// A hero in a pit just below its rim is not bitten from the rim; the dinosaur goes on over it and
// down, the hero shoved aside, and bites on the pit's floor.
TEST_F(CloseQuartersTest, GoesDownIntoAPitForAHeroByItsRim) {
    map.Tiles[3][4]->SetHeight(-90);
    enemy.Position = {1200, 42, 1200};
    HeroAt(1200, 1400 + 40);
    hero.Position.y = -90;
    bool bitten = false;
    float rimBites = 0;
    for (int step = 0; step < 60 * 10 && !bitten; ++step) {
        const float feet = enemy.Position.y + enemy.FootOffset;
        bitten = Step();
        if (bitten && feet > -90 + 59) ++rimBites;
    }
    EXPECT_TRUE(bitten);
    EXPECT_EQ(rimBites, 0) << "never across the rim's height";
    EXPECT_FLOAT_EQ(enemy.Position.y + enemy.FootOffset, -90) << "down on the pit's floor";
}
