// The terrain passes: graded patches, the maze, walls and water pits, checked over many seeds.
#include "terrain/u_Map.h"

#include "tests/terrain/StandInModels.h"
#include "utils/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class MapGenerationTest : public ::testing::Test {
protected:
    StandInModels models;
};

// Rows and Cols are the last indices and not counts, hence the + 1 here and the <= in the loops.
// The result is a copy, so later passes over the map do not change it.
std::vector<std::vector<float>> Heights(const TMap& map) {
    std::vector<std::vector<float>> h(map.Rows + 1, std::vector<float>(map.Cols + 1));
    for (int r = 0; r <= map.Rows; ++r) {
        for (int c = 0; c <= map.Cols; ++c) h[r][c] = map.Tiles[r][c]->Height;
    }
    return h;
}

// The changes table is size by size. Its corners stay 0 and its largest entry is twice the steps:
// 6 for 3 steps, 8 for 4.
struct PatchCase {
    int size, steps;
    std::vector<std::vector<int>> changes;  // for Sign +1, rows of the patch top to bottom
};

TEST_F(MapGenerationTest, GradePatchWorkedPatches) {
    const PatchCase cases[] = {
        {3, 3, {{0, 6, 0}, {6, 2, 6}, {0, 6, 0}}},
        {4, 3, {{0, 6, 6, 0}, {6, 4, 4, 6}, {6, 4, 4, 6}, {0, 6, 6, 0}}},
        {5, 4, {{0, 8, 8, 8, 0}, {8, 6, 4, 6, 8}, {8, 4, 2, 4, 8}, {8, 6, 4, 6, 8}, {0, 8, 8, 8, 0}}},
    };
    for (const auto& c : cases) {
        for (const int sign : {+1, -1}) {
            // A new flat map for each case and sign, because patches add to what is there. The
            // patch starts at row 3 and column 5, two different numbers, so swapping the axes
            // would put it in the wrong place even though the tables are symmetric.
            TMap map(14, 14, TMap::NoTerrain{});
            map.GradePatch(3, 5, c.size, c.steps, sign);
            for (int r = 0; r <= map.Rows; ++r) {
                for (int col = 0; col <= map.Cols; ++col) {
                    const int i = r - 3;
                    const int j = col - 5;
                    const bool inside = i >= 0 && i < c.size && j >= 0 && j < c.size;
                    // The table is indexed only when the tile is inside, since row 2 would give i
                    // = -1. Tiles outside are expected to be exactly 0, which catches a patch that
                    // spills over its edge.
                    const float expected = inside ? static_cast<float>(sign * c.changes[i][j]) : 0.0f;
                    EXPECT_EQ(map.Tiles[r][col]->Height, expected)
                        << "size " << c.size << " sign " << sign << " at " << i << "," << j;
                }
            }
        }
    }
}

TEST_F(MapGenerationTest, PatchesAddUpThroughTheClamp) {
    TMap map(14, 14, TMap::NoTerrain{});
    // The middle of a 3 by 3 patch moves by 2, so it reaches -400 after 200 patches and the last
    // 100 change nothing. The patch up then gives -398; had the sum been kept at -600 and clamped
    // on reading, it would still show -400.
    for (int n = 0; n < 300; ++n) map.GradePatch(0, 0, 3, 3, -1);
    EXPECT_EQ(map.Tiles[1][1]->Height, -400) << "600 down, clamped at each step";
    map.GradePatch(0, 0, 3, 3, +1);
    EXPECT_EQ(map.Tiles[1][1]->Height, -398);
}

// Generates like the constructor but keeps the relief for comparison.
struct Generated {
    std::unique_ptr<TMap> map;
    std::vector<std::vector<float>> relief;
};

// The order of the calls matters: the passes share one random generator, and the relief has to be
// copied after the hills and before the walls and pits change heights.
Generated Generate(std::uint32_t seed) {
    SetRandSeed(seed);
    Generated g{std::make_unique<TMap>(30, 30, TMap::NoTerrain{}), {}};
    g.map->MakeHills();
    g.relief = Heights(*g.map);
    g.map->MakeMaze();
    g.map->BuildWalls();
    g.map->DigWaterPits();
    return g;
}

// Posts stand on even rows and columns from 2 to 28. The upper bound is needed because 30 is even
// too, yet no post stands there.
bool IsPost(int r, int c) { return r % 2 == 0 && c % 2 == 0 && r >= 2 && r <= 28 && c >= 2 && c <= 28; }

// A wall cell off the border lies on a straight run of walls that reaches a post.
bool ReachesPost(const TMap& map, int r, int c) {
    // Each walk begins on the cell itself, so a post answers at once, and ends at the border or at
    // the first cell that is not maze. From (4, 5), for example, a step along the columns reaches
    // the post (4, 6). Maze is read instead of IsFree, so a pit dug into the run does not cut it.
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
        for (int rr = r, cc = c; rr > 0 && cc > 0 && rr < map.Rows && cc < map.Cols && map.Maze[rr][cc];
             rr += s[0], cc += s[1]) {
            if (IsPost(rr, cc)) return true;
        }
    }
    return false;
}

TEST_F(MapGenerationTest, InvariantsOverManySeeds) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        // The product wraps at 32 bits and spreads neighbouring seeds far apart; the multiplier is
        // odd, so no two of them fall together. The trace below prints the loop's number, which
        // has to be multiplied again to replay a failing map.
        const Generated g = Generate(seed * 2654435761u);
        const TMap& map = *g.map;
        SCOPED_TRACE("seed " + std::to_string(seed));
        int pits = 0;
        for (int r = 0; r <= 31; ++r) {
            for (int c = 0; c <= 31; ++c) {
                const TTile& t = *map.Tiles[r][c];
                const bool border = r == 0 || c == 0 || r == 31 || c == 31;
                const float relief = g.relief[r][c];
                ASSERT_GE(t.Height, -400);
                ASSERT_LE(t.Height, 1200);
                if (r >= 30 || c >= 30) {
                    ASSERT_EQ(relief, 0) << "no relief in the last two rows and columns";
                }
                if (border) {
                    ASSERT_TRUE(map.Maze[r][c]) << r << "," << c;
                } else if (map.Maze[r][c]) {
                    ASSERT_TRUE(ReachesPost(map, r, c)) << r << "," << c;
                }

                // Water is tested before the maze flag because a pit may have replaced a wall: its
                // Maze flag is still set, but its mesh, height and IsFree are those of a pit.
                if (t.IsWater) {
                    ++pits;
                    // The pit's height is set and not added to the relief, so it is -50 wherever
                    // it lies.
                    ASSERT_EQ(t.Height, -50);
                    ASSERT_EQ(StandInModels::MeshIndex(t.MasterObject), 3);
                    ASSERT_TRUE(t.IsFree);
                    ASSERT_TRUE(r >= 2 && r <= 30 && c >= 2 && c <= 30) << r << "," << c;
                } else if (map.Maze[r][c]) {
                    const int mesh = StandInModels::MeshIndex(t.MasterObject);
                    ASSERT_TRUE(mesh == 1 || mesh == 2);
                    const float roll = t.RollAngle();
                    ASSERT_TRUE(roll == 0 || roll == 90 || roll == 180 || roll == 270) << roll;
                    ASSERT_FALSE(t.IsFree);
                    const bool corner = (r == 0 || r == 31) && (c == 0 || c == 31);
                    // A side of the border is raised by 64 and a corner by twice that. On relief 0
                    // an inner wall ends between 32 and 47, a side between 96 and 111, and a
                    // corner between 160 and 175.
                    const float extra = corner ? 128.0f : (border ? 64.0f : 0.0f);
                    const float rise = t.Height - relief - extra;
                    ASSERT_GE(rise, 32) << r << "," << c;
                    ASSERT_LE(rise, 47) << r << "," << c;
                    // Going through int drops any fraction, so equality means the random part of
                    // the rise is a whole number.
                    ASSERT_EQ(rise, static_cast<float>(static_cast<int>(rise)));
                } else {
                    ASSERT_EQ(StandInModels::MeshIndex(t.MasterObject), 0);
                    ASSERT_TRUE(t.IsFree);
                    ASSERT_EQ(t.Height, relief);
                    ASSERT_EQ(t.RollAngle(), 0);
                }
            }
        }
        // These are tiles that ended as water, counted after the passes are over.
        ASSERT_GE(pits, 1);
        ASSERT_LE(pits, 21);
    }
}

TEST_F(MapGenerationTest, ConstructorRunsThePassesInOrder) {
    const Generated g = Generate(99);
    // Generate has used up draws, so the generator must be put back to 99 before the constructor
    // runs the passes itself. The mesh pointers can be compared directly because both maps share
    // the fixture's meshes.
    SetRandSeed(99);
    const TMap built(30, 30);
    EXPECT_EQ(Heights(built), Heights(*g.map));
    for (int r = 0; r <= 31; ++r) {
        for (int c = 0; c <= 31; ++c) {
            EXPECT_EQ(built.Maze[r][c], g.map->Maze[r][c]);
            EXPECT_EQ(built.Tiles[r][c]->MasterObject, g.map->Tiles[r][c]->MasterObject);
        }
    }
}

TEST_F(MapGenerationTest, PitOnAWallKeepsItsRollAndMazeFlag) {
    // Find a seed whose pits hit a wall; most seeds do.
    for (std::uint32_t seed = 1; seed < 100; ++seed) {
        const Generated g = Generate(seed);
        for (int r = 2; r <= 30; ++r) {
            for (int c = 2; c <= 30; ++c) {
                const TTile& t = *g.map->Tiles[r][c];
                // Passes over dry walls and over pits on open ground; the first pit that lies on a
                // maze cell is checked and ends the test.
                if (!t.IsWater || !g.map->Maze[r][c]) continue;
                EXPECT_TRUE(t.IsFree) << "walkable, while the path search still sees a wall";
                EXPECT_EQ(t.Height, -50);
                EXPECT_EQ(StandInModels::MeshIndex(t.MasterObject), 3);
                return;
            }
        }
    }
    // Reached when 99 seeds gave no such pit, so the test cannot pass without having checked one.
    FAIL() << "no seed dug a pit into a wall";
}

// Every generated value, folded into one number: any change to the order of draws shows here.
std::uint64_t Digest(const TMap& map) {
    // A byte is mixed in by XOR and then a multiplication that wraps at 64 bits, so its place in
    // the sequence counts as well as its value. Bytes are taken by shifting, lowest first, which
    // gives the same number on machines of either byte order.
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    for (int r = 0; r <= map.Rows; ++r) {
        for (int c = 0; c <= map.Cols; ++c) {
            const TTile& t = *map.Tiles[r][c];
            std::uint32_t bits;
            // Copies the float's bits, so even the smallest difference in height changes the
            // digest; a cast to an integer would drop fractions.
            std::memcpy(&bits, &t.Height, sizeof bits);
            mix(bits);
            mix(static_cast<std::uint32_t>(StandInModels::MeshIndex(t.MasterObject)));
            mix(static_cast<std::uint32_t>(t.RollAngle()));
            // Packs three flags into one value: open ground gives 1, a dry wall 4, and a pit dug
            // into a wall 1 + 2 + 4 = 7.
            mix((t.IsFree ? 1u : 0u) | (t.IsWater ? 2u : 0u) | (map.Maze[r][c] ? 4u : 0u));
        }
    }
    return h;
}

TEST_F(MapGenerationTest, FixedSeedGivesThePinnedTerrain) {
    SetRandSeed(20261219);
    const TMap map(30, 30);
    EXPECT_EQ(Digest(map), 12500612205765039266ull) << "the terrain of seed 20261219 changed";
    // The generator's state after building is checked apart from the digest, because an extra draw
    // whose result is not used leaves the tiles as they were. A deliberate change to generation
    // needs both numbers pinned again.
    EXPECT_EQ(RandSeed(), 3945277428u) << "the number of draws changed";
}

}  // namespace
