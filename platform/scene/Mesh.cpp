/*
 * Measures mesh objects: triangles from their index lists, the box from their vertices, whether a
 * face uses them or not.
 */
#include "platform/scene/Mesh.h"

namespace scene {

std::size_t TriangleCount(const std::vector<MeshObject>& objects) {
    std::size_t n = 0;
    for (const auto& o : objects) {
        for (const auto& g : o.FaceGroups) n += g.Indices.size() / 3;
    }
    return n;
}

Bounds BoundsOf(const std::vector<MeshObject>& objects) {
    Bounds b;
    bool first = true;
    for (const auto& o : objects) {
        for (const auto& v : o.Vertices) {
            // Starting from the first vertex keeps the zero default out: a lone (5,5,5) gives Min
            // = Max = (5,5,5).
            if (first) {
                b.Min = b.Max = v;
                first = false;
            } else {
                b.Min = glm::min(b.Min, v);
                b.Max = glm::max(b.Max, v);
            }
        }
    }
    return b;
}

}  // namespace scene
