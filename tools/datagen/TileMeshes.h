// The four tile meshes: plain ground, two walls and a water pit. Z up, in mesh units (the game
// draws them at scale 4); the tile's height, where walkers stand, is z = 0.
#pragma once

#include "tools/datagen/Writer3ds.h"

namespace datagen {

constexpr float kTileHalf = 50.0f;       // footprint: x and y from -50 to 50
constexpr float kSkirtBottom = -100.0f;  // every side reaches this far down
constexpr float kStoneWallTop = 55.0f;
constexpr float kWaterSurface = 3.0f;  // above the pit's floor at z = 0

[[nodiscard]] Scene3ds BuildGroundTile();     // Tile0: grass top at z = 0, earth skirts
[[nodiscard]] Scene3ds BuildStoneWallTile();  // Tile1: dressed stone with a coping course
[[nodiscard]] Scene3ds BuildRockWallTile();   // Tile2: rough rock, overgrown on top
[[nodiscard]] Scene3ds BuildWaterTile();      // Tile3: mud floor at z = 0 under translucent water

}  // namespace datagen
