// Mesh geometry as plain data, in the file's own coordinates.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace scene {

// Triangles that share one library material, named as the mesh file names it.
struct FaceGroup {
    std::string MaterialName;
    std::vector<std::uint32_t> Indices;  // three per triangle, into the mesh object's arrays
};

// One object of a mesh file. TexCoords are empty when the file has none; v = 0 is the bottom of
// the texture image (the image itself is stored top row first).
struct MeshObject {
    std::string Name;
    std::vector<glm::vec3> Vertices;
    std::vector<glm::vec3> Normals;
    std::vector<glm::vec2> TexCoords;
    std::vector<FaceGroup> FaceGroups;
};

struct Bounds {
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};

    // Corner k of the box: bit 0 picks x, bit 1 y, bit 2 z from Max rather than Min.
    [[nodiscard]] glm::vec3 Corner(int k) const {
        return {(k & 1) != 0 ? Max.x : Min.x, (k & 2) != 0 ? Max.y : Min.y, (k & 4) != 0 ? Max.z : Min.z};
    }
};

[[nodiscard]] std::size_t TriangleCount(const std::vector<MeshObject>& objects);
// Bounds of every vertex; all zero for no vertices.
[[nodiscard]] Bounds BoundsOf(const std::vector<MeshObject>& objects);

}  // namespace scene
