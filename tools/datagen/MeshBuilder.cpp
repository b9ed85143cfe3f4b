/*
 * Grows one 3DS object patch by patch. AddGrid samples a surface into new vertices, so patches
 * share none, and hands each cell's triangles to AddTriangle under the face list that GroupOf
 * finds for the material. Faces and smoothing groups grow in step, one entry each per triangle,
 * and a material's list holds indices into the faces.
 */
#include "tools/datagen/MeshBuilder.h"

#include "platform/scene/Format3ds.h"

#include <stdexcept>

namespace datagen {

MeshBuilder::MeshBuilder(std::string objectName) { object_.Name = std::move(objectName); }

void MeshBuilder::AddGrid(const std::string& material, std::uint32_t smoothGroup, const std::vector<float>& s,
                          const std::vector<float>& t, const SurfaceFn& surface) {
    if (s.size() < 2 || t.size() < 2) throw std::invalid_argument("a surface grid needs two samples each way");
    const std::size_t first = object_.Vertices.size();
    const std::size_t added = s.size() * t.size();
    // Tested before the first vertex is added, so an oversized patch leaves the object as it was.
    // It also keeps the 16-bit casts below from wrapping.
    if (first + added > scene::format3ds::kMaxObjectVertices)
        throw std::length_error("3DS object " + object_.Name + " would have more than 65535 vertices");

    for (const float tv : t) {
        for (const float sv : s) {
            const SurfacePoint p = surface(sv, tv);
            object_.Vertices.push_back(p.Position);
            object_.TexCoords.push_back(p.TexCoord);
        }
    }
    FaceMaterial3ds& group = GroupOf(material);
    // Vertices were stored row by row from `first`: with 3 samples across and first = 100, at(1,
    // 2) is 100 + 6 + 1 = 107.
    const auto at = [&](std::size_t i, std::size_t j) { return static_cast<std::uint16_t>(first + j * s.size() + i); };
    for (std::size_t j = 0; j + 1 < t.size(); ++j) {
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const std::uint16_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            AddTriangle(group, smoothGroup, a, b, c);
            AddTriangle(group, smoothGroup, a, c, d);
        }
    }
}

void MeshBuilder::AddGrid(const std::string& material, std::uint32_t smoothGroup, int columns, int rows,
                          const SurfaceFn& surface) {
    AddGrid(material, smoothGroup, Steps(columns), Steps(rows), surface);
}

FaceMaterial3ds& MeshBuilder::GroupOf(const std::string& material) {
    for (auto& group : object_.Materials) {
        if (group.MaterialName == material) return group;
    }
    object_.Materials.push_back({material, {}});
    return object_.Materials.back();
}

void MeshBuilder::AddTriangle(FaceMaterial3ds& group, std::uint32_t smoothGroup, std::uint16_t a, std::uint16_t b,
                              std::uint16_t c) {
    const glm::vec3& pa = object_.Vertices[a];
    const glm::vec3& pb = object_.Vertices[b];
    const glm::vec3& pc = object_.Vertices[c];
    // Only the face is skipped; the vertices at a pole stay, so the index arithmetic in AddGrid
    // still holds.
    if (pa == pb || pb == pc || pc == pa) return;
    if (object_.Faces.size() >= scene::format3ds::kMaxObjectVertices)
        throw std::length_error("3DS object " + object_.Name + " would have more than 65535 faces");
    // Must come before the push into Faces, while the size is still the new face's index.
    group.Faces.push_back(static_cast<std::uint16_t>(object_.Faces.size()));
    object_.Faces.push_back({a, b, c});
    object_.SmoothGroups.push_back(smoothGroup);
}

std::vector<float> Steps(int count) {
    if (count < 1) throw std::invalid_argument("a surface grid needs at least one cell each way");
    std::vector<float> values;
    // Dividing afresh at each step avoids adding up rounding errors: Steps(4) gives 0, 0.25, 0.5,
    // 0.75, 1.
    for (int i = 0; i <= count; ++i) values.push_back(static_cast<float>(i) / static_cast<float>(count));
    return values;
}

SurfaceFn Quad(const std::array<glm::vec3, 4>& corners, const std::array<glm::vec2, 4>& uv) {
    // Captures copies, so the function may outlive the caller's arrays. Corners 3 and 2 form the
    // upper edge, left to right: s = t = 1 gives corner 2.
    return [corners, uv](float s, float t) {
        const auto blend = [s, t](const auto& c0, const auto& c1, const auto& c2, const auto& c3) {
            return (c0 * (1.0f - s) + c1 * s) * (1.0f - t) + (c3 * (1.0f - s) + c2 * s) * t;
        };
        return SurfacePoint{blend(corners[0], corners[1], corners[2], corners[3]), blend(uv[0], uv[1], uv[2], uv[3])};
    };
}

}  // namespace datagen
