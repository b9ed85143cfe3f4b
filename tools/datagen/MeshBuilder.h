// Builds one 3DS object from surface patches: vertices with texture coordinates, triangles wound
// counter-clockwise seen from outside, and one face list per material.
#pragma once

#include "tools/datagen/Writer3ds.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace datagen {

struct SurfacePoint {
    glm::vec3 Position{0.0f};
    glm::vec2 TexCoord{0.0f};  // v = 0 at the bottom of the texture image
};

// A point of a patch at (s, t), called with the samples given to AddGrid. The patch's outside is the side from which
// growing s runs to the right and growing t upward, so its normal is d/ds x d/dt.
using SurfaceFn = std::function<SurfacePoint(float s, float t)>;

class MeshBuilder {
public:
    explicit MeshBuilder(std::string objectName);

    // A grid through the patch at the given s and t samples (each ascending, two or more), two
    // triangles per cell. Triangles that collapse to a line or a point (at a pole) are left out.
    // Faces that share a bit of `smoothGroup` are shaded smoothly where they touch; give flat
    // faces that meet at an edge different bits. Throws std::length_error past 3DS's vertex count.
    void AddGrid(const std::string& material, std::uint32_t smoothGroup, const std::vector<float>& s,
                 const std::vector<float>& t, const SurfaceFn& surface);
    // The same with `columns` x `rows` equal cells.
    void AddGrid(const std::string& material, std::uint32_t smoothGroup, int columns, int rows,
                 const SurfaceFn& surface);

    [[nodiscard]] const Object3ds& Object() const { return object_; }
    [[nodiscard]] Object3ds Take() { return std::move(object_); }

private:
    FaceMaterial3ds& GroupOf(const std::string& material);
    void AddTriangle(FaceMaterial3ds& group, std::uint32_t smoothGroup, std::uint16_t a, std::uint16_t b,
                     std::uint16_t c);

    Object3ds object_;
};

// `count` equal steps from 0 to 1: count + 1 values, ending exactly at 1.
[[nodiscard]] std::vector<float> Steps(int count);

// A flat or bilinear four-cornered patch, corners counter-clockwise seen from outside starting at
// the lower left, with their texture coordinates.
[[nodiscard]] SurfaceFn Quad(const std::array<glm::vec3, 4>& corners, const std::array<glm::vec2, 4>& uv);

}  // namespace datagen
