/*
 * Decides whether a box lies wholly within a closed triangle mesh. Each triangle is moved so that
 * the box's centre is the origin, then tested for contact with the box and for a hit by one ray
 * from that centre. Contact ends the search with false; otherwise the hits are counted and their
 * parity decides. One ray is enough because, with no surface touching the box, all of it lies on
 * the same side as its centre.
 */
#include "platform/render/detail/SolidBox.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace render {

namespace {

using Triangle = std::array<glm::dvec3, 3>;

// Separating-axis test of a triangle against the box centred at the origin with half sizes h.
bool TouchesBox(const Triangle& t, const glm::dvec3& h) {
    // The box projects onto the axis as -r..r. With half sizes of 1 and the x axis r is 1, so a
    // triangle with x of 2, 3 and 4 is separated. Parallel edges give a cross product near zero,
    // which separates nothing. Mere contact counts as touching, since the comparisons are strict.
    const auto separated = [&](const glm::dvec3& axis) {
        if (glm::dot(axis, axis) < 1e-18) return false;
        const double p0 = glm::dot(axis, t[0]), p1 = glm::dot(axis, t[1]), p2 = glm::dot(axis, t[2]);
        const double r = h.x * std::abs(axis.x) + h.y * std::abs(axis.y) + h.z * std::abs(axis.z);
        return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
    };
    const glm::dvec3 edges[3] = {t[1] - t[0], t[2] - t[1], t[0] - t[2]};
    const glm::dvec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const glm::dvec3& axis : axes) {
        if (separated(axis)) return false;
    }
    if (separated(glm::cross(edges[0], edges[1]))) return false;
    for (const glm::dvec3& axis : axes) {
        for (const glm::dvec3& edge : edges) {
            if (separated(glm::cross(axis, edge))) return false;
        }
    }
    // None of the 13 axes separates them: three box axes, the triangle's normal and nine edge
    // pairs. For convex shapes that means they meet.
    return true;
}

// Whether the ray from o along d crosses the triangle (Möller-Trumbore, far side only).
bool RayCrosses(const glm::dvec3& o, const glm::dvec3& d, const Triangle& t) {
    const glm::dvec3 e1 = t[1] - t[0], e2 = t[2] - t[0];
    const glm::dvec3 p = glm::cross(d, e2);
    const double det = glm::dot(e1, p);
    // The ray runs parallel to the triangle's plane, or the triangle has no area; dividing by det
    // would give no usable result.
    if (std::abs(det) < 1e-12) return false;
    const glm::dvec3 s = o - t[0];
    const double u = glm::dot(s, p) / det;
    if (u < 0.0 || u > 1.0) return false;
    const glm::dvec3 q = glm::cross(s, e1);
    const double v = glm::dot(d, q) / det;
    if (v < 0.0 || u + v > 1.0) return false;
    // Hits behind the origin do not count, or the parity would mix both directions.
    return glm::dot(e2, q) / det > 0.0;
}

}  // namespace

bool BoxInsideMesh(const std::vector<scene::MeshObject>& objects, const scene::Bounds& box) {
    const glm::dvec3 centre = (glm::dvec3(box.Min) + glm::dvec3(box.Max)) * 0.5;
    const glm::dvec3 half = (glm::dvec3(box.Max) - glm::dvec3(box.Min)) * 0.5;
    // Up, tilted a little so that the ray misses edges and corners of a regular mesh.
    const glm::dvec3 up = glm::normalize(glm::dvec3(0.0123, 0.0071, 1.0));
    int crossings = 0;
    for (const scene::MeshObject& object : objects) {
        for (const scene::FaceGroup& group : object.FaceGroups) {
            // An incomplete triple at the end of the indices is ignored.
            for (std::size_t i = 0; i + 2 < group.Indices.size(); i += 3) {
                Triangle t;
                for (int k = 0; k < 3; ++k) {
                    const std::size_t index = group.Indices[i + static_cast<std::size_t>(k)];
                    // A mesh with a bad index cannot prove that it encloses the box, so the answer
                    // is no.
                    if (index >= object.Vertices.size()) return false;
                    t[static_cast<std::size_t>(k)] = glm::dvec3(object.Vertices[index]) - centre;
                }
                if (TouchesBox(t, half)) return false;
                if (RayCrosses(glm::dvec3(0.0), up, t)) ++crossings;
            }
        }
    }
    // Leaving the body from inside takes an odd number of crossings. An empty mesh has 0 and gives
    // false.
    return crossings % 2 == 1;
}

}  // namespace render
