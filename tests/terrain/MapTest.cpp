// Building the world and its map: sizes, tile placement, chunk membership, heights.
#include "terrain/u_Map.h"
#include "terrain/u_World.h"

#include "tests/terrain/StandInModels.h"
#include "utils/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class MapTest : public ::testing::Test {
protected:
    StandInModels models;
};

TEST_F(MapTest, WorldBuildsTheGamesMap) {
    // Seeded before the world is constructed, because the constructor already generates the
    // terrain.
    SetRandSeed(7);
    TWorld world;
    ASSERT_NE(world.Map, nullptr);
    const TMap& map = *world.Map;
    EXPECT_EQ(map.Parent(), &world);
    // 31 is the last index of 32 tiles. Tiles go 4 by 4 into a chunk, giving 8 chunks a side, and
    // a margin of one chunk all round makes the 10 by 10 nodes.
    EXPECT_EQ(map.Rows, 31);
    EXPECT_EQ(map.Cols, 31);
    EXPECT_EQ(map.ChunkRows, 8);
    EXPECT_EQ(map.ChunkCols, 8);
    EXPECT_EQ(map.Count(), 100u) << "10 x 10 chunk nodes under the map";

    std::set<const TTile*> tiles;
    for (int cr = 0; cr <= 9; ++cr) {
        for (int cc = 0; cc <= 9; ++cc) {
            const scene::DummyCube* chunk = map.Chunks[cr][cc];
            EXPECT_EQ(chunk->Parent(), &map);
            EXPECT_FALSE(chunk->Visible) << "chunk " << cr << "," << cc << " hidden at start";
            // The margin chunks hold no tiles. They let the 3 by 3 block shown around a chunk at
            // the edge, such as (1, 1), reach index 0 without leaving the array.
            const bool margin = cr == 0 || cc == 0 || cr == 9 || cc == 9;
            EXPECT_EQ(chunk->Count(), margin ? 0u : 16u) << "chunk " << cr << "," << cc;
        }
    }
    for (int r = 0; r <= 31; ++r) {
        for (int c = 0; c <= 31; ++c) {
            const TTile* tile = map.Tiles[r][c];
            tiles.insert(tile);
            // The + 1 steps over the margin: row 0 falls into chunk 1 and row 31 into 31 / 4 + 1 =
            // 8.
            EXPECT_EQ(tile->Parent(), map.Chunks[r / 4 + 1][c / 4 + 1]);
            EXPECT_EQ(tile->Row, r);
            EXPECT_EQ(tile->Col, c);
            EXPECT_EQ(tile->Position.x, 400.0f * r);
            EXPECT_EQ(tile->Position.z, 400.0f * c);
            EXPECT_EQ(tile->Position.y, tile->Height);
        }
    }
    EXPECT_EQ(tiles.size(), 1024u);
}

TEST_F(MapTest, TilesBeforeGeneration) {
    TMap map(30, 30, TMap::NoTerrain{});
    const TTile& first = *map.Tiles[0][0];
    EXPECT_EQ(first.Position, glm::vec3(0, 0, 0));
    const TTile& last = *map.Tiles[31][31];
    EXPECT_EQ(last.Position, glm::vec3(12400, 0, 12400));
    EXPECT_EQ(last.Parent(), map.Chunks[8][8]);
    // Row and column differ so that a swap would show: row 5 gives X 2000 and chunk 2, column 9
    // gives Z 3600 and chunk 3.
    const TTile& t = *map.Tiles[5][9];
    EXPECT_EQ(t.Position, glm::vec3(2000, 0, 3600));
    EXPECT_EQ(t.Parent(), map.Chunks[2][3]);

    for (const TTile* tile : {&first, &last, &t}) {
        EXPECT_EQ(tile->ProxyOptions, scene::pooObjects);
        EXPECT_EQ(tile->MasterObject, TileModels[0].get());
        // The tile meshes are 100 wide, so a scale of 4 makes them 400, the distance between
        // neighbouring tiles.
        EXPECT_EQ(tile->Scale, glm::vec3(4));
        EXPECT_NEAR(tile->Direction().y, 1, 1e-6);
        EXPECT_EQ(tile->RollAngle(), 0);
        EXPECT_EQ(tile->Height, 0);
        EXPECT_TRUE(tile->IsFree);
        EXPECT_FALSE(tile->IsWater);
    }
}

struct HeightCase {
    float start;
    bool set;  // start through SetHeight instead of AddHeight from 0
    float add;
    float expected;
};

// AddHeight clamps the sum to -400..1200, not the height it starts from. From -500, adding 150
// gives -350; clamping the start first would give -250. Adding 0 to -500 still pulls the tile up
// to -400. Position.y is checked along with Height because the two must stay equal for the tile to
// be drawn where walkers stand.
TEST_F(MapTest, AddHeightClampsSetHeightDoesNot) {
    const HeightCase cases[] = {
        {1190, false, 20, 1200}, {-390, false, -20, -400}, {0, false, 47, 47},
        {-500, true, 0, -400},   {1300, true, -50, 1200},  {-500, true, 150, -350},
    };
    for (const auto& c : cases) {
        TTile tile(1, 1);
        if (c.set) {
            tile.SetHeight(c.start);
            EXPECT_EQ(tile.Height, c.start) << "SetHeight is not clamped";
            EXPECT_EQ(tile.Position.y, c.start);
        } else {
            tile.AddHeight(c.start);
        }
        tile.AddHeight(c.add);
        EXPECT_EQ(tile.Height, c.expected) << c.start << " + " << c.add;
        EXPECT_EQ(tile.Position.y, c.expected);
    }
}

}  // namespace
