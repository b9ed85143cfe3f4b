#include "tools/datagen/TexturePaint.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace datagen {

scene::Image Paint(int size, const TexelFn& texel) {
    scene::Image image;
    image.Width = image.Height = size;
    image.Pixels.resize(static_cast<std::size_t>(size) * size * 4);

    // Rows are independent, so bands of them are painted side by side; the bytes do not depend on
    // how many threads run.
    const auto paintRows = [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            for (int x = 0; x < size; ++x) {
                const glm::vec2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                                  (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
                const glm::vec4 c = glm::clamp(texel(p), 0.0f, 1.0f);
                std::uint8_t* out = image.At(x, y);
                for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(std::lround(c[i] * 255.0f));
            }
        }
    };
    const int bands = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    {
        std::vector<std::jthread> workers;
        for (int b = 0; b < bands; ++b) workers.emplace_back(paintRows, size * b / bands, size * (b + 1) / bands);
    }  // every band is done here
    return image;
}

}  // namespace datagen
