// Mipmap levels made on the CPU. On Mesa's software driver glGenerateMipmap first compiles a blit
// program, which costs about 0.17 s at start-up; a box filter here costs about 1 ms a texture.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/scene/Image.h"

namespace render {

// The next level: max(1, w / 2) by max(1, h / 2), each texel the mean of the 2 x 2 texels it
// covers (clamped at the edges), rounded to nearest. Rows keep the source's order.
void HalveImage(const scene::Image& source, scene::Image& half);

}  // namespace render
