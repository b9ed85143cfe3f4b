// Shortest route through the maze from an enemy's cell to the hero's cell, over the map's path grid.
#pragma once

#include "terrain/Grid2D.h"
#include "terrain/u_Map.h"

#include <cstdint>
#include <limits>
#include <vector>

// What the walker who follows the route can do beyond the maze: where a flood step would have it
// rise by MaxRise or more from one tile to the next, the step is not taken; and with StartOnWall
// its own cell is entered like free ground even where the maze has a wall there (a pit dug into a
// wall is walkable). The defaults leave the search to the maze alone.
struct TWalker {
    float MaxRise = std::numeric_limits<float>::infinity();
    bool StartOnWall = false;
};

// Floods Map.PathGrid outwards from the goal over non-wall cells, layer by layer, until the start
// is reached or the flood runs dry. Both cells lie within 0..Map.Rows and 0..Map.Cols.
// Found (true): Path holds exactly PathLength + 1 cells, start first, goal last, each a neighbour
// of the one before; PathLength is the number of steps. Where several shortest routes exist, each
// step goes to the neighbour nearer the goal with the lowest row, then the lowest column.
// Not found (false): PathLength is 0 and Path keeps its old entries and size.
// Either way PathGrid holds the flood: Dist is the layer of every cell reached (0 at the goal, which
// is seeded even when it is a wall) and -1 elsewhere; FromRow/FromCol name the predecessor where
// Dist > 0 and are left as they were elsewhere. The last row and column are never entered.
// Allocates only when Path has to grow. Walker narrows the cells and steps the flood takes, and
// "neighbour" above then means one the walker can step from.
[[nodiscard]] bool FindPath(TMap& Map, std::vector<TCell>& Path, std::int32_t& PathLength, int FromRow,
                            int FromCol, int GoalRow, int GoalCol, const TWalker& Walker = {});

// The same on bare grids of (Rows + 1) x (Cols + 1) cells; Rows and Cols are the highest row and
// column index, as in TMap.
[[nodiscard]] bool FindPath(const Grid2D<bool>& Maze, Grid2D<TPathCell>& PathGrid, int Rows, int Cols,
                            std::vector<TCell>& Path, std::int32_t& PathLength, int FromRow, int FromCol,
                            int GoalRow, int GoalCol);
