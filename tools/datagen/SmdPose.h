// Bone transforms of an SMD skeleton: Euler angles to rotations and back, and a frame's
// model-space bone matrices, with the rotation order the SMD writer documents.
#pragma once

#include "tools/datagen/SmdWriter.h"

#include <glm/glm.hpp>

#include <vector>

namespace datagen::smd {

// Rz(r.z) * Ry(r.y) * Rx(r.x), radians.
[[nodiscard]] glm::mat3 RotationOf(const glm::vec3& euler);
// The angles RotationOf turns back into `rotation` (a proper rotation), with |y| <= pi/2.
[[nodiscard]] glm::vec3 EulerOf(const glm::mat3& rotation);

// The bone's transform relative to its parent.
[[nodiscard]] glm::mat4 LocalMatrix(const BonePose& pose);
// Model-space matrices of every bone of `frame` (parents come before their children).
[[nodiscard]] std::vector<glm::mat4> ModelMatrices(const std::vector<Node>& nodes, const Frame& frame);

}  // namespace datagen::smd
