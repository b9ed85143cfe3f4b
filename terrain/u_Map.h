// The tile map: grid arrays, chunk nodes, generation passes and the walkers' queries. Row indices
// follow world X (tile centre X = 400 row), column indices world Z (centre Z = 400 col).
#pragma once

#include "platform/scene/DummyCube.h"
#include "terrain/Grid2D.h"
#include "terrain/u_Tile.h"

#include <cstdint>

// A walker's footprint: corner offsets from its position, its height and its reach.
class TShape {
public:
    // Reach := 1.7 x the largest of the four offsets.
    TShape(float MinX, float MaxZ, float MaxX, float MinZ, float Height);

    float MinX;
    float MaxZ;
    float MaxX;
    float MinZ;
    float Height;
    float Reach;
};

// A grid cell: row (along world X), then column (along world Z).
struct TCell {
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    friend bool operator==(const TCell&, const TCell&) = default;
};

// Working cell of the path search.
struct TPathCell {
    std::int32_t Dist = 0;
    std::int32_t FromRow = 0;
    std::int32_t FromCol = 0;
};

class TMap : public scene::DummyCube {
public:
    // Builds a (RowArg + 2) x (ColArg + 2) grid and generates the terrain from Random. The
    // generation needs a square map with more than 11 rows; the game passes 30 and 30.
    TMap(int RowArg, int ColArg);

    // Grid, chunks and tiles only: flat free ground and no maze. For hand-made test maps of any size.
    struct NoTerrain {};
    TMap(int RowArg, int ColArg, NoTerrain);

    Grid2D<scene::DummyCube*> Chunks;  // (ChunkRows + 2) x (ChunkCols + 2), margins empty
    Grid2D<TTile*> Tiles;              // (Rows + 1) x (Cols + 1)
    Grid2D<bool> Maze;                 // True = wall
    Grid2D<TPathCell> PathGrid;
    int ChunkRows = 0;
    int ChunkCols = 0;
    int Rows = 0;  // highest row index
    int Cols = 0;  // highest column index

    // Generation passes, run by the constructor in this order.
    void MakeHills();
    // Adds Sign * 2k to each tile of the Size x Size patch at (R0, C0) for the smallest grade k
    // whose circle around the patch centre holds it.
    void GradePatch(int R0, int C0, int Size, int Steps, int Sign);
    void MakeMaze();
    void BuildWalls();
    void DigWaterPits();

    // X and Z already shifted by +200. True when the point's tile is inside the border and free;
    // Height gets that tile's height (0 outside).
    bool HeightAt(float& Height, float X, float Z) const;
    // True when all four footprint corners stand on free interior tiles; Height gets the highest
    // of their heights, or 0 at the first corner that fails.
    bool FootprintHeight(const TShape& Shape, float& Height, float X, float Z) const;
    // Stores the (clamped) cell under (X, Z); true when it differs from the one passed in.
    bool CellAt(int& Row, int& Col, float X, float Z) const;
    // Stores the cell under (X, Z); when the walker entered another chunk, moves the visible 3 x 3
    // chunk block with it and returns true.
    bool TrackCell(int& Row, int& Col, float X, float Z, int& ChunkRow, int& ChunkCol);
    // Shows or hides the 3 x 3 chunks centred on a chunk of 1..ChunkRows, 1..ChunkCols.
    void ShowChunkBlock(int ChunkRow, int ChunkCol, bool Visible);
    // The lowest tile height of the map, border included: every tile's top (ground, pit floor,
    // wall) lies at or above it, so from above nothing under it can be seen.
    [[nodiscard]] float LowestTop() const;

private:
    void BuildGrid(int RowArg, int ColArg);
};
