// Hand-made test maps: flat free ground, walls put by hand.
#pragma once

#include "terrain/u_Map.h"

// Makes a wall of tile (r, c), for the path search and for walkers alike.
inline void MakeWall(TMap& map, int r, int c) {
    map.Maze[r][c] = true;
    map.Tiles[r][c]->IsFree = false;
}

// Walls the outer ring, as the generated maze does.
inline void WallTheBorder(TMap& map) {
    for (int i = 0; i <= map.Rows; ++i) {
        MakeWall(map, 0, i);
        MakeWall(map, map.Rows, i);
        MakeWall(map, i, 0);
        MakeWall(map, i, map.Cols);
    }
}
