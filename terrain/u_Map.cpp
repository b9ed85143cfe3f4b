/*
 * Builds the chunks and their tiles, then shapes the terrain. BuildWalls reads the maze that
 * MakeMaze fills, and the pits come last, replacing the height and model of any wall they land on.
 */
#include "terrain/u_Map.h"

#include "terrain/u_ModLib.h"
#include "utils/TarvoUtils.h"

TShape::TShape(float MinX, float MaxZ, float MaxX, float MinZ, float Height)
    : MinX(MinX), MaxZ(MaxZ), MaxX(MaxX), MinZ(MinZ), Height(Height),
      Reach(static_cast<float>(1.7L * Max4(MinX, MaxZ, MaxX, MinZ))) {}

TMap::TMap(int RowArg, int ColArg) {
    BuildGrid(RowArg, ColArg);
    MakeHills();
    MakeMaze();
    BuildWalls();
    DigWaterPits();
}

TMap::TMap(int RowArg, int ColArg, NoTerrain) {
    BuildGrid(RowArg, ColArg);
    Maze.Resize(Rows + 1, Cols + 1);
}

void TMap::BuildGrid(int RowArg, int ColArg) {
    Rows = RowArg + 1;
    Cols = ColArg + 1;
    ChunkRows = Rows / 4 + 1;
    ChunkCols = Cols / 4 + 1;

    // The extra rim keeps a 3 x 3 block around an edge chunk in range. For RowArg 30, Rows is 31
    // and ChunkRows 8: tile rows 0..31 fall in chunks 1..8, and 0 and 9 stay empty.
    Chunks.Resize(ChunkRows + 2, ChunkCols + 2);
    for (int cr = 0; cr <= ChunkRows + 1; ++cr) {
        for (int cc = 0; cc <= ChunkCols + 1; ++cc) {
            scene::DummyCube& chunk = Add<scene::DummyCube>();
            chunk.Visible = false;
            Chunks[cr][cc] = &chunk;
        }
    }

    Tiles.Resize(Rows + 1, Cols + 1);
    PathGrid.Resize(Rows + 1, Cols + 1);
    for (int r = 0; r <= Rows; ++r) {
        for (int c = 0; c <= Cols; ++c) Tiles[r][c] = &Chunks[r / 4 + 1][c / 4 + 1]->Add<TTile>(r, c);
    }
    for (int r = 0; r <= Rows; ++r) {
        for (int c = 0; c <= Cols; ++c) Tiles[r][c]->MasterObject = TileModels[0].get();
    }
}
