// The view volume as six planes, for dropping instances that cannot be seen.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include <glm/glm.hpp>

#include <array>

namespace render {

class Frustum {
public:
    // The planes of clip space pulled back through `viewProj` (left, right, bottom, top, near, far).
    explicit Frustum(const glm::mat4& viewProj);

    // False only when the sphere lies wholly outside a plane.
    [[nodiscard]] bool MayShow(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;  // inside: dot(xyz, p) + w >= 0, xyz of unit length
};

// A sphere holding the mesh's vertices, in the mesh's own coordinates.
struct Sphere {
    glm::vec3 Centre{0.0f};
    float Radius = 0.0f;
};

}  // namespace render
