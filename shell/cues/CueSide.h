// Which side of the player's view something is on: what the hurt flash and the sound captions
// point to. Plain vectors, no window.
#pragma once

#include <glm/glm.hpp>

enum class CueSide { Front, Left, Right, Behind };

// The side of `source` seen from `eye` looking along `forward`, on the ground plane (height does
// not count: a bite from the rim of a pit is in front, not above). Within 45 degrees of the view's
// direction it is in front, beyond 135 degrees behind, otherwise left or right; exactly on 45 or
// 135 degrees it is to the side. A source straight above or below the eye is in front.
[[nodiscard]] CueSide SideOf(glm::vec3 eye, glm::vec3 forward, glm::vec3 source);
