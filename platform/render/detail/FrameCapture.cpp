/*
 * Reads the viewport's RGBA bytes from the back buffer and turns the rows over, because OpenGL
 * delivers the bottom row first.
 */
#include "platform/render/detail/FrameCapture.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

namespace render {

scene::Image CaptureViewport(DrawBuffer& frame, const Viewport& viewport) {
    frame.ResolveForReading();
    scene::Image image;
    image.Width = viewport.Width;
    image.Height = viewport.Height;
    const std::size_t row = static_cast<std::size_t>(viewport.Width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(viewport.Height));
    // Packs rows without padding, as the row size above assumes; an alignment of 8 would pad odd
    // widths.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(viewport.X, viewport.Y, viewport.Width, viewport.Height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.Bind();
    image.Pixels.resize(bottomUp.size());
    // With a height of 3, image row 0 comes from row 2 of the read.
    for (int y = 0; y < viewport.Height; ++y) {
        std::memcpy(&image.Pixels[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(viewport.Height - 1 - y) * row], row);
    }
    return image;
}

}  // namespace render
