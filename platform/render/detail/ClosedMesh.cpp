/*
 * Decides whether a mesh is a closed body by welding equal positions into shared ids, counting
 * each triangle's directed edges and then looking for every edge's reverse. The signed volume
 * summed along the way tells the winding.
 */
#include "platform/render/detail/ClosedMesh.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace render {

namespace {

using Key = std::tuple<float, float, float>;

Key KeyOf(const glm::vec3& v) { return {v.x, v.y, v.z}; }

}  // namespace

// Ids and edges span all objects, so a seam between two of them closes too. A box without its
// bottom has 10 triangles and 30 directed edges: 26 pair up, the 4 on the rim are excused, and it
// counts as closed.
Closure ClosureOf(const std::vector<scene::MeshObject>& objects) {
    Closure result;
    const scene::Bounds bounds = scene::BoundsOf(objects);
    result.RimZ = bounds.Min.z;
    std::map<Key, std::uint32_t> ids;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;  // directed edge -> uses
    std::vector<glm::dvec3> positions;
    double volume = 0.0;
    const glm::dvec3 origin(0.0, 0.0, bounds.Min.z);  // on the rim's plane: the missing cap adds nothing
    bool valid = true;
    for (const scene::MeshObject& object : objects) {
        std::vector<std::uint32_t> weld(object.Vertices.size());
        for (std::size_t i = 0; i < object.Vertices.size(); ++i) {
            const auto [it, added] = ids.emplace(KeyOf(object.Vertices[i]), static_cast<std::uint32_t>(positions.size()));
            if (added) positions.emplace_back(object.Vertices[i]);
            weld[i] = it->second;
        }
        for (const scene::FaceGroup& group : object.FaceGroups) {
            for (std::size_t i = 0; i + 2 < group.Indices.size(); i += 3) {
                std::uint32_t v[3];
                for (int k = 0; k < 3; ++k) {
                    const std::size_t index = group.Indices[i + static_cast<std::size_t>(k)];
                    // A bad index ends the analysis with Closed and Outward still false, though
                    // RimZ is already set.
                    if (index >= weld.size()) return result;
                    v[k] = weld[index];
                }
                if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0]) continue;  // degenerate: no area, no edge
                for (int k = 0; k < 3; ++k) {
                    // Three triangles on one edge must repeat a direction, so this also rejects
                    // edges shared by more than two.
                    if (++edges[{v[k], v[(k + 1) % 3]}] > 1) valid = false;  // the same way twice
                }
                volume += glm::dot(positions[v[0]] - origin,
                                   glm::cross(positions[v[1]] - origin, positions[v[2]] - origin)) / 6.0;
            }
        }
    }
    for (const auto& [edge, uses] : edges) {
        if (edges.count({edge.second, edge.first}) != 0) continue;
        // Exact comparison: a vertex even slightly above the lowest z is off the rim.
        const bool onRim = positions[edge.first].z == bounds.Min.z && positions[edge.second].z == bounds.Min.z;
        if (!onRim) ++result.OpenEdges;
    }
    result.Closed = valid && result.OpenEdges == 0 && !edges.empty();
    result.Outward = volume > 0.0;
    return result;
}

}  // namespace render
