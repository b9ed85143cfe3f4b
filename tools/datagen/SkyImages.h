// The sky box's images: one daylight sky with clouds, seen through each face of the box.
#pragma once

#include "platform/scene/Image.h"

#include <glm/glm.hpp>

#include <array>

namespace datagen::sky {

// The game's fog and background colour; the sky meets it at the horizon.
inline constexpr glm::vec3 kFogColour{0.796f, 0.847f, 0.722f};
inline constexpr int kFaceSize = 512;

// Faces in the order of box_1 .. box_5 (the sky box's front, right, back, left and top).
enum class Face { Front, Right, Back, Left, Top };
inline constexpr std::array<Face, 5> kFaces{Face::Front, Face::Right, Face::Back, Face::Left, Face::Top};

// Where the sun light (75000, 70000, 0) stands, seen from the world's origin in the frame of the
// sky box turned by TurnAngle 160. Unit length.
[[nodiscard]] glm::vec3 SunDirection();

// The sky's colour (0..1) along `direction` in the box's frame (any non-zero length). Exactly the
// fog colour at and below the horizon.
[[nodiscard]] glm::vec3 SkyColour(const glm::vec3& direction);

// The direction in the box's frame that the point p of a face image shows (p across the image,
// x to the right, y downward, 0..1). Side images cover the box's upper half, horizon at their
// bottom edge; the top image covers the whole top, its bottom edge meeting the front's top edge.
[[nodiscard]] glm::vec3 FaceDirection(Face face, glm::vec2 p);

// kFaceSize x kFaceSize image of SkyColour over `face`, each texel averaged over its area.
[[nodiscard]] scene::Image PaintFace(Face face);

}  // namespace datagen::sky
