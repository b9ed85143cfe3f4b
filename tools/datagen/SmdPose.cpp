#include "tools/datagen/SmdPose.h"

#include <cmath>

namespace datagen::smd {

glm::mat3 RotationOf(const glm::vec3& euler) {
    const float cx = std::cos(euler.x), sx = std::sin(euler.x);
    const float cy = std::cos(euler.y), sy = std::sin(euler.y);
    const float cz = std::cos(euler.z), sz = std::sin(euler.z);
    const glm::mat3 rx(1, 0, 0, 0, cx, sx, 0, -sx, cx);  // columns
    const glm::mat3 ry(cy, 0, -sy, 0, 1, 0, sy, 0, cy);
    const glm::mat3 rz(cz, sz, 0, -sz, cz, 0, 0, 0, 1);
    return rz * ry * rx;
}

glm::vec3 EulerOf(const glm::mat3& m) {
    // m[column][row]; row 2 of Rz*Ry*Rx is (-sy, cy sx, cy cx).
    const float sy = glm::clamp(-m[0][2], -1.0f, 1.0f);
    const float y = std::asin(sy);
    if (std::abs(sy) > 0.99999f) {
        // Gimbal lock: only x - z (or x + z) is defined; put it all on x.
        return glm::vec3(std::atan2(-m[2][1], m[1][1]), y, 0.0f);
    }
    return glm::vec3(std::atan2(m[1][2], m[2][2]), y, std::atan2(m[0][1], m[0][0]));
}

glm::mat4 LocalMatrix(const BonePose& pose) {
    glm::mat4 m(RotationOf(pose.Rotation));
    m[3] = glm::vec4(pose.Position, 1.0f);
    return m;
}

std::vector<glm::mat4> ModelMatrices(const std::vector<Node>& nodes, const Frame& frame) {
    std::vector<glm::mat4> out(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const glm::mat4 local = LocalMatrix(frame.Bones[i]);
        out[i] = nodes[i].Parent < 0 ? local : out[static_cast<std::size_t>(nodes[i].Parent)] * local;
    }
    return out;
}

}  // namespace datagen::smd
