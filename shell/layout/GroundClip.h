// Where the renderer may stop drawing: a unit under the map's lowest tile top, so that the
// tiles' sides, 400 units deep, are drawn only down to where a top could hide them.
#pragma once

#include "terrain/u_Map.h"

[[nodiscard]] inline float GroundClip(const TMap& map) { return map.LowestTop() - 1.0f; }
