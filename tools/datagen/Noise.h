// Deterministic lattice noise for the generated textures and meshes: the same numbers on every
// build and every standard library, from integer seeds only.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace datagen::noise {

// A well-mixed 32-bit hash of a lattice point and a seed.
[[nodiscard]] std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Hash as a number in [0, 1).
[[nodiscard]] float Unit(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Any 32-bit hash (a cell's Id, say) as a number in [0, 1).
[[nodiscard]] constexpr float UnitOf(std::uint32_t hash) {
    return static_cast<float>(hash >> 8) * (1.0f / 16777216.0f);
}

// Noise over a lattice of whole cells that repeats every `period` cells (period.x along x, period.y
// along y, each >= 1), so a texture sampled over [0, period) tiles.
// Value noise in [0, 1].
[[nodiscard]] float Value(glm::vec2 p, glm::ivec2 period, std::uint32_t seed);
// Gradient noise in about [-1, 1], 0 on every lattice point.
[[nodiscard]] float Gradient(glm::vec2 p, glm::ivec2 period, std::uint32_t seed);
// Sum of `octaves` gradient octaves, each of twice the frequency and half the weight of the last,
// scaled back into about [-1, 1]. Repeats every `period` cells like its first octave.
[[nodiscard]] float Fbm(glm::vec2 p, glm::ivec2 period, int octaves, std::uint32_t seed);

// Cellular noise: one jittered feature point per cell, repeating every `period` cells.
struct CellSample {
    float F1 = 0.0f;         // distance to the nearest feature point, in cells
    float F2 = 0.0f;         // distance to the second nearest
    std::uint32_t Id = 0;    // hash of the nearest point's cell (wrapped), for per-cell colours
    glm::vec2 Offset{0.0f};  // from the nearest feature point to p
};
// `jitter` in [0, 1]: 0 puts every point at its cell's centre, 1 anywhere in the cell.
[[nodiscard]] CellSample Cells(glm::vec2 p, glm::ivec2 period, float jitter, std::uint32_t seed);

}  // namespace datagen::noise
