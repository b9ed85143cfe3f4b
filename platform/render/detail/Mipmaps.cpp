/*
 * Box-filters a four-channel, 8-bit image down to the next mipmap level in one pass over the
 * output.
 */
#include "platform/render/detail/Mipmaps.h"

#include <algorithm>

namespace render {

// The two images must be distinct objects, since half is resized before source is read.
void HalveImage(const scene::Image& source, scene::Image& half) {
    half.Width = std::max(1, source.Width / 2);
    half.Height = std::max(1, source.Height / 2);
    half.Pixels.resize(static_cast<std::size_t>(half.Width) * half.Height * 4);
    for (int y = 0; y < half.Height; ++y) {
        const int y0 = std::min(2 * y, source.Height - 1);
        // The clamp acts only on a side of 1; a height of 5 gives two rows, made from rows 0 to 3.
        const int y1 = std::min(2 * y + 1, source.Height - 1);
        for (int x = 0; x < half.Width; ++x) {
            const int x0 = std::min(2 * x, source.Width - 1);
            const int x1 = std::min(2 * x + 1, source.Width - 1);
            const std::uint8_t* a = source.At(x0, y0);
            const std::uint8_t* b = source.At(x1, y0);
            const std::uint8_t* c = source.At(x0, y1);
            const std::uint8_t* d = source.At(x1, y1);
            std::uint8_t* out = half.At(x, y);
            // Adding 2 rounds halves up: 10, 10, 11, 11 gives 44 / 4 = 11.
            for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>((a[i] + b[i] + c[i] + d[i] + 2) / 4);
        }
    }
}

}  // namespace render
