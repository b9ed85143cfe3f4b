// The path search written out pass by pass over the whole grid, the way the game first did it:
// the reference the fast search is checked and timed against.
#pragma once

#include "terrain/Grid2D.h"
#include "terrain/u_Map.h"

#include <cstdint>
#include <vector>

// Same arguments and contract as FindPath on bare grids; one full scan per layer.
[[nodiscard]] bool FindPathByScan(const Grid2D<bool>& Maze, Grid2D<TPathCell>& PathGrid, int Rows, int Cols,
                                  std::vector<TCell>& Path, std::int32_t& PathLength, int FromRow, int FromCol,
                                  int GoalRow, int GoalCol);
