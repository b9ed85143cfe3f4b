/*
 * Floods outward from the goal, one full pass over the grid per layer, then walks the stored links
 * from the start back to the goal. The passes write each reached cell's distance and the neighbour
 * it was reached from into PathGrid, and the walk turns those links into Path. The flood must come
 * first and must have reached the start, or there are no links to follow.
 */
#include "tests/creatures/PathFindOracle.h"

bool FindPathByScan(const Grid2D<bool>& Maze, Grid2D<TPathCell>& PathGrid, int Rows, int Cols,
                    std::vector<TCell>& Path, std::int32_t& PathLength, int FromRow, int FromCol, int GoalRow,
                    int GoalCol) {
    static constexpr std::int32_t RowSteps[4] = {1, 0, -1, 0};
    static constexpr std::int32_t ColSteps[4] = {0, 1, 0, -1};

    PathLength = 0;
    for (int Row = 0; Row <= Rows; ++Row) {
        for (int Col = 0; Col <= Cols; ++Col) PathGrid[Row][Col].Dist = -1;
    }
    PathGrid[GoalRow][GoalCol].Dist = 0;

    std::int32_t Layer = 0;
    bool Added = true;
    while (Added && PathGrid[FromRow][FromCol].Dist == -1) {
        Added = false;
        Layer = Layer + 1;
        for (int Row = 0; Row <= Rows; ++Row) {
            for (int Col = 0; Col <= Cols; ++Col) {
                // Cells labelled in this pass hold Layer, not Layer - 1, so they wait for the next
                // pass and distances stay exact.
                if (PathGrid[Row][Col].Dist != Layer - 1) continue;
                for (int K = 0; K < 4; ++K) {
                    const int NRow = Row + RowSteps[K];
                    const int NCol = Col + ColSteps[K];
                    // The strict bounds keep the flood out of the last row and column, though a
                    // goal there is still seeded with 0.
                    if (NRow >= 0 && NCol >= 0 && NRow < Rows && NCol < Cols && !Maze[NRow][NCol] &&
                        PathGrid[NRow][NCol].Dist == -1) {
                        PathGrid[NRow][NCol].Dist = Layer;
                        PathGrid[NRow][NCol].FromRow = Row;
                        PathGrid[NRow][NCol].FromCol = Col;
                        Added = true;
                    }
                }
            }
        }
    }
    if (PathGrid[FromRow][FromCol].Dist == -1) return false;

    int Row = FromRow;
    int Col = FromCol;
    while (PathGrid[Row][Col].Dist != 0) {
        Path.resize(static_cast<std::size_t>(PathLength) + 1);
        Path[PathLength] = {Row, Col};
        PathLength = PathLength + 1;
        const TPathCell Cell = PathGrid[Row][Col];
        Row = Cell.FromRow;
        Col = Cell.FromCol;
    }
    Path.resize(static_cast<std::size_t>(PathLength) + 1);
    Path[PathLength] = {GoalRow, GoalCol};
    return true;
}
