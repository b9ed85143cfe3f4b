// What walkers ask the map: ground under a point and a footprint, their cell, and which chunks
// are drawn. Divisions are done wide on the 32-bit inputs, then truncated toward zero.
#include "terrain/u_Map.h"

#include "utils/TarvoUtils.h"
#include "utils/Trunc.h"
#include "utils/Wide.h"

#include <algorithm>
#include <cassert>

namespace {

int Clamped(std::int64_t v, int lo, int hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return static_cast<int>(v);
}

// The +200 puts the borders halfway between tile centres, which lie at multiples of 400: 590 gives
// 790 / 400 = 1, while 600 gives 2. Out-of-range positions land on the nearest edge cell, and
// `highest` itself is a valid index.
int CellIndex(float v, int highest) { return Clamped(Trunc((static_cast<Wide>(v) + 200) / 400), 0, highest); }

// A chunk spans 1600 units, four cells. Numbering starts at 1 so that the 3 x 3 block around any
// result begins at index 0 or above: 1399 gives 0 + 1 = 1, 1400 gives 2.
int ChunkIndex(float v, int highest) {
    return Clamped(Trunc((static_cast<Wide>(v) + 200) / 1600) + 1, 1, highest);
}

// A corner shifted by +200, rounded to the 32-bit float that HeightAt takes.
float Corner(float p, float offset) { return static_cast<float>(static_cast<Wide>(p) + offset + 200); }

}  // namespace

// Expects coordinates already shifted by +200, as Corner makes them; 500 must arrive as 700 to
// give tile 1.
bool TMap::HeightAt(float& Height, float X, float Z) const {
    Height = 0;
    const std::int64_t r = Trunc(static_cast<Wide>(X) / 400);
    const std::int64_t c = Trunc(static_cast<Wide>(Z) / 400);
    // The outermost ring of tiles counts as outside.
    if (r <= 0 || c <= 0 || r >= Rows || c >= Cols) return false;
    const TTile& tile = *Tiles[static_cast<int>(r)][static_cast<int>(c)];
    // Set before the free check, so a blocked tile returns false but still reports its height.
    Height = tile.Height;
    return tile.IsFree;
}

bool TMap::FootprintHeight(const TShape& Shape, float& Height, float X, float Z) const {
    Height = 0;
    float h1 = 0, h2 = 0, h3 = 0, h4 = 0;
    if (!HeightAt(h1, Corner(X, Shape.MinX), Corner(Z, Shape.MaxZ))) return false;
    if (!HeightAt(h2, Corner(X, Shape.MaxX), Corner(Z, Shape.MaxZ))) return false;
    if (!HeightAt(h3, Corner(X, Shape.MinX), Corner(Z, Shape.MinZ))) return false;
    if (!HeightAt(h4, Corner(X, Shape.MaxX), Corner(Z, Shape.MinZ))) return false;
    // The highest corner carries the whole footprint; if one corner fails, Height stays 0.
    Height = Max4(h1, h2, h3, h4);
    return true;
}

bool TMap::CellAt(int& Row, int& Col, float X, float Z) const {
    const int r = CellIndex(X, Rows);
    const int c = CellIndex(Z, Cols);
    const bool changed = r != Row || c != Col;
    Row = r;
    Col = c;
    return changed;
}

// The result tells of a chunk change only; Row and Col are updated either way. ChunkRow and
// ChunkCol must hold a valid chunk on entry, since its block is hidden first.
bool TMap::TrackCell(int& Row, int& Col, float X, float Z, int& ChunkRow, int& ChunkCol) {
    Row = CellIndex(X, Rows);
    Col = CellIndex(Z, Cols);
    const int cr = ChunkIndex(X, ChunkRows);
    const int cc = ChunkIndex(Z, ChunkCols);
    if (cr == ChunkRow && cc == ChunkCol) return false;
    // Hide first, then show: chunks shared by both blocks stay visible.
    ShowChunkBlock(ChunkRow, ChunkCol, false);
    ChunkRow = cr;
    ChunkCol = cc;
    ShowChunkBlock(cr, cc, true);
    return true;
}

void TMap::ShowChunkBlock(int ChunkRow, int ChunkCol, bool Visible) {
    assert(ChunkRow >= 1 && ChunkRow <= ChunkRows && ChunkCol >= 1 && ChunkCol <= ChunkCols);
    for (int r = ChunkRow - 1; r <= ChunkRow + 1; ++r) {
        for (int c = ChunkCol - 1; c <= ChunkCol + 1; ++c) Chunks[r][c]->Visible = Visible;
    }
}

float TMap::LowestTop() const {
    float lowest = Tiles[0][0]->Height;
    for (int r = 0; r <= Rows; ++r) {
        for (int c = 0; c <= Cols; ++c) lowest = std::min(lowest, Tiles[r][c]->Height);
    }
    return lowest;
}
