// A top-down view of a generated map, as a picture and as text, for checking that the maze is a
// maze. Rows (world X) run down, columns (world Z) run right.
#pragma once

#include "platform/scene/Image.h"

#include <string>

class TMap;

// Pixels per tile side in MapPicture.
constexpr int kMapPixelsPerTile = 16;

// Walls dark (two shades for the two variants), water blue, free ground green shaded by height
// (lighter is higher), chunk borders as thin lines.
[[nodiscard]] scene::Image MapPicture(const TMap& map);
// One line per row: '#' wall, 'W' water pit dug into a wall, '~' water, '.' free ground.
[[nodiscard]] std::string MapText(const TMap& map);
