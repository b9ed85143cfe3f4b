// The dinosaur's meshes in the reference pose: the body (trunk, tail, neck, legs, arms) and the
// head (skull and lower jaw). The game draws both, so neither holds the other's parts.
#pragma once

#include "tools/datagen/SmdWriter.h"

#include <vector>

namespace datagen::dino {

// Trunk, tail, neck, legs and arms. The neck's last rings ride on the head bone, so that the neck
// follows a nodding head; no vertex is on the jaw.
[[nodiscard]] std::vector<smd::Triangle> BuildBodyTriangles();

// The skull, teeth and eyes on the head bone, the lower jaw and its teeth on the jaw bone.
[[nodiscard]] std::vector<smd::Triangle> BuildHeadTriangles();

}  // namespace datagen::dino
