// Textures of the two wall variants: dressed stone blocks and rough rock, each with a mossy
// version for one side of the wall, so that a wall's roll shows.
#pragma once

#include "platform/scene/Image.h"

namespace datagen {

// Side textures span one side (400 units) across and 200 units down, tileable both ways. The mossy
// versions equal the plain ones along their left and right edges, so a corner joins either.
[[nodiscard]] scene::Image PaintStone();
[[nodiscard]] scene::Image PaintMossyStone();
[[nodiscard]] scene::Image PaintRock();
[[nodiscard]] scene::Image PaintMossyRock();
// Overgrown top of the rock wall, one tile across, tileable.
[[nodiscard]] scene::Image PaintRockTop();

}  // namespace datagen
