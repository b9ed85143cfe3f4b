// Textures of the mushroom: a red cap with white warts, a cream stem and the gills under the cap.
#pragma once

#include "platform/scene/Image.h"

namespace datagen {

// The cap seen from straight above: the cap's rim touches the image's edges (a disc of diameter 1).
[[nodiscard]] scene::Image PaintMushroomCap();
// Around the stem (x, tileable) and up it (y, base at the bottom).
[[nodiscard]] scene::Image PaintMushroomStem();
// Around the underside (x, tileable) and out from the stem to the rim (y, rim at the bottom).
[[nodiscard]] scene::Image PaintMushroomGills();

}  // namespace datagen
