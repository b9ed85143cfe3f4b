// Textures of the walkable tiles: grass top, turf edge, earth skirts, pool floor and water.
#pragma once

#include "platform/scene/Image.h"

namespace datagen {

// Each is tileable along x; all but the turf band also along y.
[[nodiscard]] scene::Image PaintGrass();  // seen from above, one tile across
[[nodiscard]] scene::Image PaintTurf();   // grass lip over soil, for the top band of a skirt
[[nodiscard]] scene::Image PaintEarth();  // soil and stones on the skirts
[[nodiscard]] scene::Image PaintMud();    // floor of a water pit
[[nodiscard]] scene::Image PaintWater();  // translucent: alpha about 0.6

}  // namespace datagen
