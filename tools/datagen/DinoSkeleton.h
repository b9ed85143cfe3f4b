// The dinosaur's skeleton: its bones, where their joints sit in the reference pose, and the plane
// geometry of its digitigrade legs. SMD space: Z up, the animal faces -Y, its left is +X, and the
// origin is 42 units above the ground the feet stand on.
#pragma once

#include "tools/datagen/SmdWriter.h"

#include <glm/glm.hpp>

#include <vector>

namespace datagen::dino {

// Bone indices, in the order of the nodes block (every parent before its children).
enum Bone : int {
    kRoot,
    kPelvis,
    kTail1, kTail2, kTail3, kTail4, kTail5,
    kSpine, kChest, kNeck1, kNeck2, kHead, kJaw,
    kThighL, kShinL, kFootL, kToeL,
    kThighR, kShinR, kFootR, kToeR,
    kUpperArmL, kForearmL,
    kUpperArmR, kForearmR,
    kBoneCount
};

enum class Side { Left, Right };

// The ground under the feet, in SMD space.
inline constexpr float kGroundZ = -42.0f;

// Leg segment lengths and the rest stance.
inline constexpr float kThighLength = 48.0f;
inline constexpr float kShinLength = 50.0f;
inline constexpr float kFootLength = 28.0f;  // the metatarsus: ankle to the ball of the foot
inline constexpr float kToeLength = 20.0f;   // the middle toe, ball to tip
inline constexpr float kToeThickness = 3.0f; // the ball of the foot sits this high above the ground
inline constexpr float kHipX = 14.0f;        // hip sockets at x = +-kHipX

// The bone's parent, -1 for the root.
[[nodiscard]] int ParentOf(int bone);
[[nodiscard]] std::vector<smd::Node> Nodes();

// Model-space joint positions of the reference pose, one per bone.
[[nodiscard]] const std::vector<glm::vec3>& RestJoints();
// Where the tail ends (no bone starts there).
[[nodiscard]] glm::vec3 TailTip();

// The reference frame: every rotation zero, each bone's position its joint's offset from its
// parent's joint. Rotations in the animations are therefore relative to this pose.
[[nodiscard]] smd::Frame ReferenceFrame();

// The leg bones of one side, hip first.
struct LegBones {
    int Thigh, Shin, Foot, Toe;
};
[[nodiscard]] LegBones LegOf(Side side);
[[nodiscard]] float SideSign(Side side);  // +1 left, -1 right

// One leg in its side plane: (y, z) points, y forward-negative as everywhere.
struct LegPlane {
    glm::vec2 Hip, Knee, Ankle, Ball, ToeTip;
};
// Places the knee (bent forward) and the ankle for a hip, a ball of the foot, the metatarsus's lean
// back from vertical (radians) and the toe's tilt down from horizontal (radians). A ball out of
// reach is pulled in along the line to the hip, the leg then stretched straight.
[[nodiscard]] LegPlane SolveLeg(glm::vec2 hip, glm::vec2 ball, float footLean, float toeTilt);

// The rest stance: the ball's (y, z) and the metatarsus's lean.
inline constexpr glm::vec2 kRestBall{-4.0f, kGroundZ + kToeThickness};
inline constexpr float kRestFootLean = 0.38f;

}  // namespace datagen::dino
