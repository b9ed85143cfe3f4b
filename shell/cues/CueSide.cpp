#include "shell/cues/CueSide.h"

#include <cmath>

CueSide SideOf(glm::vec3 eye, glm::vec3 forward, glm::vec3 source) {
    const glm::vec2 ahead(forward.x, forward.z);
    const glm::vec2 to(source.x - eye.x, source.z - eye.z);
    if (glm::length(ahead) == 0 || glm::length(to) == 0) return CueSide::Front;
    // The view's right on the ground: forward turned a quarter clockwise seen from above (y up,
    // looking along -z the right is +x).
    const glm::vec2 right(-ahead.y, ahead.x);
    const float along = glm::dot(glm::normalize(ahead), to);
    const float across = glm::dot(glm::normalize(right), to);
    if (along > std::abs(across)) return CueSide::Front;
    if (-along > std::abs(across)) return CueSide::Behind;
    return across > 0 ? CueSide::Right : CueSide::Left;
}
