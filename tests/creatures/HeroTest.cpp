// The hero: spawn and rig, metabolism, hits, and per-frame movement on a hand-made map.
#include "creatures/u_Hero.h"

#include "tests/creatures/FakeControls.h"
#include "tests/terrain/HandMadeMap.h"
#include "tests/terrain/StandInModels.h"
#include "utils/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Key = TestKey;

// Fixture for the hero tests. A test places its hero, fills in controls, calls Move or Tick by
// hand and reads the public fields back, so nothing advances between calls. On the map the first
// tile index runs along X and the second along Z, 400 units per tile with centres at multiples of
// 400, so tile 4 spans 1400 to 1800.
class HeroTest : public ::testing::Test {
protected:
    HeroTest() {
        // 10 x 10 tiles, walled round like the game's map.
        WallTheBorder(map);
    }

    // A hero standing still at rest in the middle of tile (4, 4), facing -Z.
    THero& PlacedHero(float z = 1600) {
        // A fixed seed makes the spawn draw repeatable; the position it gives is then overwritten.
        // CellRow and CellCol are not set here, so they still name the spawn tile until a Move
        // updates them.
        SetRandSeed(1);
        THero& hero = world.Add<THero>(map, controls);
        hero.Position = {1600, 0, z};
        hero.Ground = 0;
        hero.VertSpeed = 0;
        return hero;
    }

    void Frames(THero& hero, int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) hero.Move(dt);
    }

    // Members are built in this order and destroyed in reverse: models exists before the world and
    // map and outlives them, and map can only be initialised once world exists.
    StandInModels models;
    scene::DummyCube world;
    TMap& map = world.Add<TMap>(8, 8, TMap::NoTerrain{});
    FakeControls controls;
};

// Spawns 50 heroes on a sparse map to check the free-tile draw and the visible chunks, then checks
// the node chain and starting values of one hero on the fixture's map.
TEST_F(HeroTest, CreateBuildsTheRigAndSpawnsOnAFreeTile) {
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        SetRandSeed(seed);
        scene::DummyCube root;
        TMap& m = root.Add<TMap>(8, 8, TMap::NoTerrain{});
        for (int r = 0; r <= m.Rows; ++r) {
            // Free tiles lie on every third diagonal, such as (1, 2). The last row and column hold
            // some too, so the CellRow and CellCol bounds below show that the draw leaves those
            // out.
            for (int c = 0; c <= m.Cols; ++c) m.Tiles[r][c]->IsFree = (r + c) % 3 == 0 && r > 0 && c > 0;
        }
        const THero& hero = root.Add<THero>(m, controls);
        const TTile& tile = *m.Tiles[hero.CellRow][hero.CellCol];
        ASSERT_TRUE(tile.IsFree);
        ASSERT_LT(hero.CellRow, m.Rows);
        ASSERT_LT(hero.CellCol, m.Cols);
        ASSERT_EQ(hero.Position, tile.Position);
        // Integer division groups four cells to a chunk, and the 1 leaves room for a border chunk
        // at index 0: cell 3 gives chunk 1, cell 4 gives chunk 2.
        ASSERT_EQ(hero.ChunkRow, hero.CellRow / 4 + 1);
        ASSERT_EQ(hero.ChunkCol, hero.CellCol / 4 + 1);
        // The loops take in the border chunks at 0 and ChunkRows + 1. The comparison works both
        // ways: the block of up to 3 x 3 chunks around the hero must be shown and all others
        // hidden.
        for (int cr = 0; cr <= m.ChunkRows + 1; ++cr) {
            for (int cc = 0; cc <= m.ChunkCols + 1; ++cc) {
                const bool near = std::abs(cr - hero.ChunkRow) <= 1 && std::abs(cc - hero.ChunkCol) <= 1;
                ASSERT_EQ(m.Chunks[cr][cc]->Visible, near) << "seed " << seed << " chunk " << cr << "," << cc;
            }
        }
    }

    SetRandSeed(3);
    const THero& hero = world.Add<THero>(map, controls);
    EXPECT_EQ(hero.YawNode->Parent(), &hero);
    EXPECT_EQ(hero.PitchNode->Parent(), hero.YawNode);
    EXPECT_EQ(hero.Camera->Parent(), hero.PitchNode);
    EXPECT_EQ(hero.Light->Parent(), hero.Camera);
    EXPECT_EQ(hero.YawNode->Position, glm::vec3(0, 77, 0));
    EXPECT_EQ(hero.Camera->DepthOfView, 1280);
    EXPECT_EQ(hero.Camera->FocalLength, 55);
    EXPECT_FLOAT_EQ(hero.Camera->NearPlaneBias, 0.2f);
    EXPECT_EQ(hero.Light->Style, scene::LightStyle::Omni);
    EXPECT_FLOAT_EQ(hero.Shape.Reach, 42.5f);
    EXPECT_EQ(hero.StepHeight, 50);
    for (const float stat : {hero.Live, hero.Eat, hero.Water, hero.Power}) EXPECT_EQ(stat, 100);
    EXPECT_EQ(hero.Ground, 0);
    EXPECT_EQ(hero.HurtCooldown, 0);
    const glm::vec3 look = hero.Camera->ViewDirection();
    EXPECT_NEAR(look.z, -1, 1e-6) << "starts looking along -Z";
}

// The four stats a tick reads and writes.
struct TickStats {
    float live = 0, eat = 0, water = 0, power = 0;
};

// One row of TickTable: the stats set before a single Tick and those expected after it. Rows that
// leave out inWater run on dry ground.
struct TickCase {
    const char* what;
    TickStats before;
    bool inWater = false;  // the hero's tile is a water pit
    TickStats after;
};

// Each row pins one threshold. A stat costs Live at 0 or below but drains at 0 or above, so
// exactly 0 does both. The value found at the start of the tick decides: water going from 0.2 to
// -0.2 costs nothing yet. In a pit water nets +1.1, the 0.4 drain included.
TEST_F(HeroTest, TickTable) {
    const TickCase cases[] = {
        {.what = "full",
         .before = {.live = 100, .eat = 100, .water = 100, .power = 100},
         .after = {.live = 100, .eat = 99.75f, .water = 99.6f, .power = 100}},
        {.what = "water drained one tick below zero",
         .before = {.live = 50, .eat = 50, .water = 0.2f, .power = 50},
         .after = {.live = 50, .eat = 49.75f, .water = -0.2f, .power = 51}},
        {.what = "below zero: no more drain, Live pays",
         .before = {.live = 50, .eat = 50, .water = -0.2f, .power = 50},
         .after = {.live = 49.75f, .eat = 49.75f, .water = -0.2f, .power = 51}},
        {.what = "water exactly 0 costs Live and still drains",
         .before = {.live = 50, .eat = 50, .water = 0, .power = 50},
         .after = {.live = 49.75f, .eat = 49.75f, .water = -0.4f, .power = 51}},
        {.what = "eat empty costs 0.3",
         .before = {.live = 50, .eat = -0.25f, .water = 50, .power = 50},
         .after = {.live = 49.7f, .eat = -0.25f, .water = 49.6f, .power = 51}},
        {.what = "eat exactly 0",
         .before = {.live = 50, .eat = 0, .water = 50, .power = 50},
         .after = {.live = 49.7f, .eat = -0.25f, .water = 49.6f, .power = 51}},
        {.what = "both empty",
         .before = {.live = 10, .eat = -0.1f, .water = -0.1f, .power = 50},
         .after = {.live = 9.45f, .eat = -0.1f, .water = -0.1f, .power = 51}},
        {.what = "water refills in a pit",
         .before = {.live = 50, .eat = 50, .water = 50, .power = 50},
         .inWater = true,
         .after = {.live = 50, .eat = 49.75f, .water = 51.1f, .power = 51}},
        {.what = "refill is tested before it is added",
         .before = {.live = 50, .eat = 50, .water = 99.9f, .power = 50},
         .inWater = true,
         .after = {.live = 50, .eat = 49.75f, .water = 101.0f, .power = 51}},
        {.what = "no refill from 100 up",
         .before = {.live = 50, .eat = 50, .water = 101, .power = 50},
         .inWater = true,
         .after = {.live = 50, .eat = 49.75f, .water = 100.6f, .power = 51}},
        {.what = "power regains past 100",
         .before = {.live = 50, .eat = 50, .water = 50, .power = 99.5f},
         .after = {.live = 50, .eat = 49.75f, .water = 49.6f, .power = 100.5f}},
        {.what = "dead hero keeps draining",
         .before = {.live = -3, .eat = -0.25f, .water = 50, .power = 50},
         .after = {.live = -3.3f, .eat = -0.25f, .water = 49.6f, .power = 51}},
    };
    THero& hero = PlacedHero();
    for (const auto& c : cases) {
        hero.Live = c.before.live;
        hero.Eat = c.before.eat;
        hero.Water = c.before.water;
        hero.Power = c.before.power;
        // Written for every row, false included, so a pit does not carry over into the next row.
        // The tile comes from the hero's cell fields, since PlacedHero moves only Position.
        map.Tiles[hero.CellRow][hero.CellCol]->IsWater = c.inWater;
        hero.Tick();
        EXPECT_FLOAT_EQ(hero.Live, c.after.live) << c.what;
        EXPECT_FLOAT_EQ(hero.Eat, c.after.eat) << c.what;
        EXPECT_FLOAT_EQ(hero.Water, c.after.water) << c.what;
        EXPECT_FLOAT_EQ(hero.Power, c.after.power) << c.what;
    }
}

TEST_F(HeroTest, LiveRunsOutOnTheStatedTicks) {
    THero& hero = PlacedHero();
    hero.Water = -0.4f;
    int ticks = 0;
    // Dry water costs 0.25 a tick, so 100 lasts 400 ticks and lands on exactly 0. The loop goes on
    // at 0, as only a value below it ends the life, hence 401.
    while (hero.Live >= 0) {
        hero.Tick();
        hero.Water = -0.4f;
        ++ticks;
        if (ticks == 400) {
            EXPECT_EQ(hero.Live, 0) << "exactly 0 after 400 ticks";
        }
    }
    EXPECT_EQ(ticks, 401);

    hero.Live = 100;
    // Water is still -0.4 from the loop above, so each tick now costs 0.25 + 0.3 = 0.55: after 181
    // ticks 0.45 is left, and the 182nd goes below zero.
    hero.Eat = -0.25f;
    ticks = 0;
    while (hero.Live >= 0) {
        hero.Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 182) << "both empty";
}

TEST_F(HeroTest, HurtCoolsDownForFiveTicks) {
    THero& hero = PlacedHero();
    hero.Live = 3;
    hero.Hurt(5);
    EXPECT_EQ(hero.Live, -2) << "not clamped";
    EXPECT_EQ(hero.HurtCooldown, 5);
    // Hurt comes before Tick, so the hits meet cooldowns of 5 down to 1 and are all ignored. The
    // fifth Tick brings it to 0 and the next hit counts again.
    for (int tick = 1; tick <= 5; ++tick) {
        hero.Hurt(5);
        EXPECT_EQ(hero.Live, -2) << "hit lost " << tick << " ticks after";
        hero.Tick();
        hero.Live = -2;
    }
    EXPECT_EQ(hero.HurtCooldown, 0);
    hero.Hurt(5);
    EXPECT_EQ(hero.Live, -7);
    EXPECT_EQ(hero.HurtCooldown, 5);
}

TEST_F(HeroTest, JumpProfileOnFlatGround) {
    THero& hero = PlacedHero();
    controls.keys = {Key::Space};
    // This frame only sets the speed; the rise starts with the next Move, so y[n] below is the
    // height after n further frames.
    hero.Move(0.016f);
    EXPECT_EQ(hero.VertSpeed, 8);
    controls.keys.clear();
    std::vector<float> y{0};
    for (int frame = 1; frame <= 70; ++frame) {
        hero.Move(frame % 2 ? 0.004f : 0.05f);  // whatever the frame time
        y.push_back(hero.Position.y);
    }
    // Each frame takes 0.25 off the speed before adding it, and feet above the ground also drop 2.
    // In frame 24 the speed is 2 and cancels the drop, so frames 23 and 24 share the peak. The
    // speed is used up in frame 32 at height 62, and 2 a frame then takes 31 more frames, to the
    // 63rd.
    EXPECT_FLOAT_EQ(y[23], 71);
    EXPECT_FLOAT_EQ(y[24], 71);
    for (const float v : y) EXPECT_LE(v, 71);
    EXPECT_GT(y[62], 0);
    EXPECT_LE(y[63], 0) << "back on the ground on the 63rd frame";
    EXPECT_EQ(y[70], y[63]);
}

TEST_F(HeroTest, StepsUpLowLedgesAndSettlesBelowThem) {
    map.Tiles[4][3]->SetHeight(40);  // the tile ahead (-Z)
    // One step of 27 from 1426 ends at 1399, just past the tile edge at 1400.
    THero& hero = PlacedHero(1426);
    controls.keys = {Key::Up};
    hero.Move(0.1f);
    EXPECT_FLOAT_EQ(hero.Position.z, 1399) << "the horizontal step is taken at once";
    EXPECT_EQ(hero.Ground, 40);
    EXPECT_FLOAT_EQ(hero.VertSpeed, 4);
    controls.keys.clear();
    float highest = 0;
    for (int i = 0; i < 300; ++i) {
        hero.Move(0.1f);
        highest = std::max(highest, hero.Position.y);
    }
    EXPECT_LE(highest, 37.5f);
    // The numbers fit a lift of a tenth of the gap: 40 gives the speed 4 above, and a gap of 2.5
    // gives 0.25, just what the next frame takes off.
    EXPECT_NEAR(hero.Position.y, 37.5f, 1e-3) << "feet rest 2.5 below the ground";
}

TEST_F(HeroTest, FeetRisingExactlyToTheGroundKeepTheirSpeed) {
    // Only feet below the ground are lifted; level feet keep rising (the dinosaur's stop).
    map.Tiles[4][4]->SetHeight(4);
    THero& hero = PlacedHero();
    // The frame's loss of 0.25 leaves 4, which brings the feet from 0 to exactly the ground
    // height. The next frame adds 3.75 without the drop of 2, because level feet do not count as
    // airborne.
    hero.VertSpeed = 4.25f;
    hero.Move(0.1f);
    EXPECT_EQ(hero.Position.y, 4);
    EXPECT_EQ(hero.Ground, 4);
    EXPECT_EQ(hero.VertSpeed, 4);
    hero.Move(0.1f);
    EXPECT_EQ(hero.Position.y, 7.75f);
}

TEST_F(HeroTest, StepHeightBlocksAtFiftyNotBelow) {
    // Each rise gets its own map and hero, so neither a raised tile nor an earlier step affects
    // the next case. A blocked hero must not reach 1399.
    for (const auto& [rise, passes] : {std::pair{50.0f, false}, std::pair{49.9f, true}, std::pair{120.0f, false}}) {
        scene::DummyCube root;
        TMap& m = root.Add<TMap>(8, 8, TMap::NoTerrain{});
        m.Tiles[4][3]->SetHeight(rise);
        SetRandSeed(1);
        THero& hero = root.Add<THero>(m, controls);
        hero.Position = {1600, 0, 1426};
        controls.keys = {Key::Up};
        hero.Move(0.1f);
        EXPECT_EQ(hero.Position.z == 1399.0f, passes) << "rise " << rise;
        EXPECT_EQ(hero.Position.x, 1600);
    }
}

TEST_F(HeroTest, SlidesAlongAWallWhenWalkingDiagonally) {
    map.Tiles[4][3]->IsFree = false;  // wall ahead (-Z)
    THero& hero = PlacedHero(1426);
    controls.keys = {Key::Up, Key::Right};
    // The full step would end in the wall tile (4, 3), while X alone reaches 1627, still in tile
    // 4. Each axis moves its full 27; a diagonal is not shortened.
    hero.Move(0.1f);
    EXPECT_FLOAT_EQ(hero.Position.x, 1627) << "the X part alone goes on";
    EXPECT_FLOAT_EQ(hero.Position.z, 1426);
    map.Tiles[5][4]->IsFree = false;  // and now a wall to the right (+X) too
    // The mirrored case: 1774 + 27 = 1801 crosses into the walled tile (5, 4), while Z stays
    // within tile 4.
    hero.Position = {1774, 0, 1600};
    controls.keys = {Key::Down, Key::Right};  // +Z and +X
    hero.Move(0.1f);
    EXPECT_FLOAT_EQ(hero.Position.x, 1774);
    EXPECT_FLOAT_EQ(hero.Position.z, 1627) << "the Z part alone goes on";
}

TEST_F(HeroTest, SprintCostsPowerOnTheGroundOnly) {
    THero& hero = PlacedHero();
    // Any power above zero buys a whole sprint frame at 0.4, so 0.1 ends at -0.3. The next frame
    // finds it below zero: normal speed and no charge.
    hero.Power = 0.1f;
    controls.keys = {Key::Shift, Key::Up};
    hero.Move(0.1f);
    EXPECT_FLOAT_EQ(hero.Position.z, 1600 - 54) << "doubled";
    EXPECT_FLOAT_EQ(hero.Power, -0.3f);
    hero.Move(0.1f);
    EXPECT_FLOAT_EQ(hero.Position.z, 1600 - 54 - 27) << "no power left";
    EXPECT_FLOAT_EQ(hero.Power, -0.3f);

    hero.Power = 50;
    controls.keys = {Key::Shift};
    hero.Move(0.1f);
    EXPECT_FLOAT_EQ(hero.Power, 49.6f) << "paid also without walking";
    hero.Position.y = 30;  // in the air
    hero.Move(0.1f);
    EXPECT_FLOAT_EQ(hero.Power, 49.6f);
}

TEST_F(HeroTest, KeysCountOnceAndOppositesCancel) {
    struct KeyCase {
        std::set<Key> keys;
        std::set<char> chars;
        float dx, dz;
    };
    const KeyCase cases[] = {
        {{Key::Up}, {'w'}, 0, -27},
        {{}, {'w'}, 0, -27},
        {{Key::Up, Key::Down}, {}, 0, 0},
        {{Key::Down}, {'w'}, 0, 0},
        {{Key::Right}, {'d'}, 27, 0},
        {{}, {'a'}, -27, 0},
        {{Key::Up, Key::Left}, {}, -27, -27},
        {{}, {'W', 'x'}, 0, 0},
    };
    THero& hero = PlacedHero();
    // Position, keys and chars are all replaced for each row, so no input or distance carries
    // over. Arrow and letter together still give 27, and an arrow cancels the opposite letter.
    for (const auto& c : cases) {
        hero.Position = {1600, 0, 1600};
        controls.keys = c.keys;
        controls.chars = c.chars;
        hero.Move(0.1f);
        EXPECT_NEAR(hero.Position.x, 1600 + c.dx, 1e-3);
        EXPECT_NEAR(hero.Position.z, 1600 + c.dz, 1e-3);
    }
}

TEST_F(HeroTest, WalksWhereTheCameraLooks) {
    THero& hero = PlacedHero();
    controls.mouse = {-100, 0};  // left: turn 30 degrees counter-clockwise
    // With zero frame time the hero turns without walking. The mouse movement is handed out once,
    // so the next Move walks without turning further. -100 gives 30 degrees, 0.3 per unit with the
    // sign reversed.
    hero.Move(0);
    EXPECT_FLOAT_EQ(hero.YawNode->TurnAngle(), 30);
    controls.keys = {Key::Up};
    hero.Move(0.1f);
    const glm::vec3 look = hero.Camera->ViewDirection();
    // The view is level, so its X and Z parts carry the whole step of 27: at 30 degrees about
    // -13.5 in X and -23.4 in Z.
    EXPECT_NEAR(hero.Position.x - 1600, 27 * look.x, 1e-3);
    EXPECT_NEAR(hero.Position.z - 1600, 27 * look.z, 1e-3);
    EXPECT_LT(look.x, 0);
}

TEST_F(HeroTest, PitchStopsAtTheLimitsTurnDoesNot) {
    THero& hero = PlacedHero();
    // Both vertical movements are large enough to overshoot, so the pitch must stop exactly on its
    // limits. The turn is neither limited nor wrapped: 3000 * 0.3 = 900.
    controls.mouse = {0, 300};
    hero.Move(0.1f);
    EXPECT_EQ(hero.PitchNode->PitchAngle(), 70);
    controls.mouse = {0, -1000};
    hero.Move(0.1f);
    EXPECT_EQ(hero.PitchNode->PitchAngle(), -85);
    controls.mouse = {-3000, 0};
    hero.Move(0.1f);
    EXPECT_FLOAT_EQ(hero.YawNode->TurnAngle(), 900);
}

TEST_F(HeroTest, DeadHeroRisesButSteers) {
    THero& hero = PlacedHero();
    hero.Live = -0.1f;
    controls.keys = {Key::Up};
    hero.Move(0.1f);
    // From the ground the first frame rises the full 15. After that the hero is airborne and the
    // usual drop of 2 leaves 13 a frame, while the keys still move it 27.
    EXPECT_EQ(hero.Position.y, 15);
    for (int i = 1; i <= 5; ++i) {
        hero.Move(0.1f);
        EXPECT_EQ(hero.Position.y, 15 + 13 * i);
    }
    EXPECT_FLOAT_EQ(hero.Position.z, 1600 - 6 * 27);
}

// Frame time scales only the walking step; jump speed, fall and mouse turn are per frame, so they
// happen even at 0.
TEST_F(HeroTest, ZeroFrameTimeStillFallsJumpsAndTurns) {
    THero& hero = PlacedHero();
    controls.keys = {Key::Up, Key::Space};
    controls.mouse = {10, 0};
    hero.Move(0);
    EXPECT_EQ(hero.Position.z, 1600);
    EXPECT_EQ(hero.VertSpeed, 8);
    EXPECT_FLOAT_EQ(hero.YawNode->TurnAngle(), -3);
    hero.Position.y = 10;
    controls.keys.clear();
    hero.Move(0);
    // Feet at 10 are above the ground and drop 2, while the jump speed of 8 loses 0.25 and lifts
    // them 7.75, giving 15.75.
    EXPECT_FLOAT_EQ(hero.Position.y, 10 - 2 + 7.75f);
}

TEST_F(HeroTest, TracksItsCellAndChunk) {
    THero& hero = PlacedHero();
    // 1790 + 27 = 1817 passes the tile edge at 1800, so the row becomes 5 and the chunk row 5 / 4
    // + 1 = 2. Chunk row 3 is then a neighbour and must be shown.
    hero.Position = {1790, 0, 1600};
    controls.keys = {Key::Right};
    hero.Move(0.1f);
    EXPECT_EQ(hero.CellRow, 5);
    EXPECT_EQ(hero.ChunkRow, 2);
    EXPECT_TRUE(map.Chunks[3][2]->Visible);
}

}  // namespace
