// Reading the drawn picture back from the frame buffer.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/render/BufferSettings.h"
#include "platform/render/detail/DrawBuffer.h"
#include "platform/scene/Image.h"

namespace render {

// The viewport's pixels as drawn so far (before the swap), samples resolved, top row first as
// images are stored.
[[nodiscard]] scene::Image CaptureViewport(DrawBuffer& frame, const Viewport& viewport);

}  // namespace render
