// The square sides shared by the tile meshes: the four side frames and bands swept around them.
#pragma once

#include "tools/datagen/MeshBuilder.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace datagen {

// One side of the footprint: its outward normal and the way that is "right" seen from outside.
struct TileSide {
    glm::vec3 Out{0.0f};
    glm::vec3 Across{0.0f};
};

// +x, +y, -x, -y in that order, so that side k and side k + 1 meet at a corner.
inline constexpr std::array<TileSide, 4> kTileSides{{
    {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
    {{0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
    {{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
    {{0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
}};

// The point at s (0 at the left corner, 1 at the right, seen from outside) on `side` of the square
// of half-width `half`, at height z.
[[nodiscard]] glm::vec3 SidePoint(const TileSide& side, float s, float half, float z);

// A profile point of a band: half-width of the square and height.
struct ProfilePoint {
    float Half = 0.0f;
    float Z = 0.0f;
};

// Texture coordinates of a band at s along the side and at a profile point.
using BandUvFn = std::function<glm::vec2(float s, const ProfilePoint& p)>;

// A band around one side through `profile`, given from the bottom up (inward steps included), with
// `columns` cells along the side.
void AddBand(MeshBuilder& mesh, const std::string& material, std::uint32_t smoothGroup, const TileSide& side,
             int columns, const std::vector<ProfilePoint>& profile, const BandUvFn& uv);

// Texture coordinates of a point on a tile's top: one texture across the footprint, u along x and
// v along y, so neighbouring tiles' tops join.
[[nodiscard]] glm::vec2 TopTexCoord(const glm::vec3& p);

// A flat top at height z over the square of half-width `half`, facing up, textured by TopTexCoord.
void AddTop(MeshBuilder& mesh, const std::string& material, std::uint32_t smoothGroup, float half, float z, int cells);

// Smoothing bits for flat faces: one per direction, so that no edge between two of them is rounded.
[[nodiscard]] constexpr std::uint32_t SideSmoothing(int side) { return 1u << side; }
inline constexpr std::uint32_t kUpSmoothing = 1u << 4;
inline constexpr std::uint32_t kDownSmoothing = 1u << 5;
[[nodiscard]] constexpr std::uint32_t SlopeSmoothing(int side) { return 1u << (6 + side); }

}  // namespace datagen
