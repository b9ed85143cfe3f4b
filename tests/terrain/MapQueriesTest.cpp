// Walkers' questions to the map, on hand-made grids: cells, chunks, ground heights, footprints.
#include "terrain/u_Map.h"

#include "tests/terrain/HandMadeMap.h"
#include "tests/terrain/StandInModels.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class MapQueriesTest : public ::testing::Test {
protected:
    StandInModels models;
    // 32 x 32 like the game's, flat and free, no walls.
    TMap big{30, 30, TMap::NoTerrain{}};
    // 6 x 6: rows and columns 0 and 5 are the border.
    TMap small{4, 4, TMap::NoTerrain{}};

    void Wall(TMap& map, int r, int c, float height) {
        MakeWall(map, r, c);
        map.Tiles[r][c]->SetHeight(height);
    }
};

struct CellCase {
    float x, z;
    int row, col;
};

TEST_F(MapQueriesTest, PointToCellTruncatesAndClamps) {
    const float inf = std::numeric_limits<float>::infinity();
    const CellCase cases[] = {
        {2000, 3600, 5, 9},     {-1000, 20000, 0, 31},  {199.9f, 0, 0, 0},   {200, 0, 1, 0},
        {0, 199.9f, 0, 0},      {0, 200, 0, 1},         {-200, -200, 0, 0},  {-201, 12599, 0, 31},
        {12600, 12600, 31, 31}, {1e30f, -1e30f, 31, 0}, {inf, -inf, 31, 0},  {std::nanf(""), 600, 0, 2},
    };
    for (const auto& c : cases) {
        int row = -7, col = -7;
        EXPECT_TRUE(big.CellAt(row, col, c.x, c.z));
        EXPECT_EQ(row, c.row) << c.x << "," << c.z;
        EXPECT_EQ(col, c.col) << c.x << "," << c.z;
        EXPECT_FALSE(big.CellAt(row, col, c.x, c.z)) << "same point again";
    }
    int row = 5, col = 0;
    EXPECT_TRUE(big.CellAt(row, col, 2000, 3600)) << "a change of column alone counts";
}

TEST_F(MapQueriesTest, TrackCellClampsTheChunk) {
    const std::pair<float, int> cases[] = {{6199, 4}, {6200, 5}, {-5000, 1}, {100000, 8}, {0, 1}, {12400, 8}};
    for (const auto& [x, chunkRow] : cases) {
        int row = 0, col = 0, cr = 4, cc = 4;
        big.TrackCell(row, col, x, 6000, cr, cc);
        EXPECT_EQ(cr, chunkRow) << "x " << x;
        EXPECT_EQ(cc, 4);
        big.ShowChunkBlock(cr, cc, false);
    }
}

TEST_F(MapQueriesTest, ChunkSwitchHidesThenShows) {
    int row = 0, col = 0, cr = 4, cc = 4;
    big.ShowChunkBlock(4, 4, true);
    // From chunk (4, 4) one step along +Z into chunk (4, 5).
    EXPECT_TRUE(big.TrackCell(row, col, 4 * 1600 - 1000, 4 * 1600 + 100, cr, cc));
    EXPECT_EQ(cr, 4);
    EXPECT_EQ(cc, 5);
    EXPECT_EQ(row, 14);
    EXPECT_EQ(col, 16);
    for (int r = 0; r <= 9; ++r) {
        for (int c = 0; c <= 9; ++c) {
            const bool shown = r >= 3 && r <= 5 && c >= 4 && c <= 6;
            EXPECT_EQ(big.Chunks[r][c]->Visible, shown) << r << "," << c;
        }
    }
    // Inside the same chunk nothing switches, but the cell follows.
    EXPECT_FALSE(big.TrackCell(row, col, 4 * 1600 - 1000, 4 * 1600 + 500, cr, cc));
    EXPECT_EQ(col, 17);
    EXPECT_TRUE(big.Chunks[4][5]->Visible);
}

TEST_F(MapQueriesTest, HeightAtBorderWallAndFree) {
    small.Tiles[2][3]->SetHeight(35);
    Wall(small, 3, 3, 120);
    float h = -1;
    EXPECT_FALSE(small.HeightAt(h, 100, 1000)) << "row 0 is outside";
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(small.HeightAt(h, 1000, 2100)) << "column 5 is outside";
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(small.HeightAt(h, -5000, 1000));
    EXPECT_TRUE(small.HeightAt(h, 2 * 400 + 10, 3 * 400 + 399));
    EXPECT_EQ(h, 35);
    EXPECT_FALSE(small.HeightAt(h, 3 * 400, 3 * 400));
    EXPECT_EQ(h, 120) << "a wall reports its height";
    EXPECT_TRUE(small.HeightAt(h, 4 * 400 + 399.9f, 400));
    EXPECT_FALSE(small.HeightAt(h, 5 * 400, 400)) << "the last row is border too";
}

TEST_F(MapQueriesTest, FootprintTakesTheHighestCornerOrFails) {
    const TShape hero(-25, 25, 25, -25, 100);
    small.Tiles[2][2]->SetHeight(10);
    small.Tiles[3][2]->SetHeight(30);
    Wall(small, 2, 3, 80);
    float h = -1;
    // On one tile (centre of tile (2, 2) is (800, 800)).
    EXPECT_TRUE(small.FootprintHeight(hero, h, 800, 800));
    EXPECT_EQ(h, 10);
    // Straddling rows 2 and 3: X edge at 1000 + 25 reaches row 3.
    EXPECT_TRUE(small.FootprintHeight(hero, h, 1000, 800));
    EXPECT_EQ(h, 30);
    // Its +X edge just short of the boundary at 1000: one tile.
    EXPECT_TRUE(small.FootprintHeight(hero, h, 974.9f, 800));
    EXPECT_EQ(h, 10);
    // One corner on the wall at column 3 (Z from 1000).
    EXPECT_FALSE(small.FootprintHeight(hero, h, 800, 980));
    EXPECT_EQ(h, 0);
    // Onto the border.
    EXPECT_FALSE(small.FootprintHeight(hero, h, 220, 800));
    EXPECT_EQ(h, 0);
    EXPECT_TRUE(small.FootprintHeight(hero, h, 230, 800));
}

// The renderer clips under it: it must count every tile, the border and walls among them.
TEST_F(MapQueriesTest, LowestTopIsTheLowestTileOfAll) {
    EXPECT_EQ(small.LowestTop(), 0);
    small.Tiles[2][2]->SetHeight(40);
    Wall(small, 2, 3, -30);
    EXPECT_EQ(small.LowestTop(), -30);
    small.Tiles[5][5]->SetHeight(-60);  // the last border corner
    EXPECT_EQ(small.LowestTop(), -60);
    small.Tiles[0][0]->SetHeight(-61);
    EXPECT_EQ(small.LowestTop(), -61);
}

TEST(TShapeTest, ReachIsOnePointSevenOfTheLargestOffset) {
    EXPECT_FLOAT_EQ(TShape(-25, 25, 25, -25, 100).Reach, 42.5f);
    EXPECT_FLOAT_EQ(TShape(-70, 70, 70, -70, 15).Reach, 119.0f);
    EXPECT_FLOAT_EQ(TShape(-90, 10, 20, -30, 5).Reach, 34.0f) << "the largest signed offset, not the widest";
}

}  // namespace
