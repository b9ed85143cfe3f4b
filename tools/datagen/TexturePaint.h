// Painting a square texture from a per-texel colour function, and small colour helpers.
#pragma once

#include "platform/scene/Image.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>

namespace datagen {

// Colour (RGBA, 0..1) at a texel's centre p: x to the right, y downward, both in [0, 1) across the
// image. Called from several threads at once, so it must not change shared state.
using TexelFn = std::function<glm::vec4(glm::vec2 p)>;

// A size x size image of `texel`, clamped and rounded to 8 bits.
[[nodiscard]] scene::Image Paint(int size, const TexelFn& texel);

// 0xRRGGBB as a colour.
[[nodiscard]] constexpr glm::vec3 Rgb(std::uint32_t hex) {
    return glm::vec3(static_cast<float>((hex >> 16) & 0xFFu), static_cast<float>((hex >> 8) & 0xFFu),
                     static_cast<float>(hex & 0xFFu)) /
           255.0f;
}

// Opaque texel.
[[nodiscard]] inline glm::vec4 Opaque(const glm::vec3& c) { return glm::vec4(c, 1.0f); }

// A texel position in lattice cells: `cells` across and down the image. Noise sampled there with
// period `cells` tiles with the image.
[[nodiscard]] inline glm::vec2 Scaled(glm::vec2 p, glm::ivec2 cells) { return p * glm::vec2(cells); }

}  // namespace datagen
