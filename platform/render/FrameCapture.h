// Reading the drawn picture back from the frame buffer.
#pragma once

#include "platform/render/BufferSettings.h"
#include "platform/scene/Image.h"

namespace render {

// The viewport's pixels from the buffer being drawn (before the swap), top row first as images
// are stored. Multisampled buffers are resolved by the read.
[[nodiscard]] scene::Image CaptureViewport(const Viewport& viewport);

}  // namespace render
