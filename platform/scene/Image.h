// A decoded picture as plain data: 8-bit RGBA, rows stored top first.
#pragma once

#include <cstdint>
#include <vector>

namespace scene {

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;  // Width * Height * 4 bytes, R G B A

    [[nodiscard]] std::uint8_t* At(int x, int y) { return &Pixels[(static_cast<std::size_t>(y) * Width + x) * 4]; }
    [[nodiscard]] const std::uint8_t* At(int x, int y) const {
        return &Pixels[(static_cast<std::size_t>(y) * Width + x) * 4];
    }
};

}  // namespace scene
