// The dinosaur's two textures and where the meshes find things in them. The SMD triangles name the
// image files themselves, so a material's name is its file name.
#pragma once

#include "platform/scene/Image.h"

#include <glm/glm.hpp>

namespace datagen::dino {

// Scaly skin. Across (u): 0 on the top line of a part, 1 on its underside, the same on both flanks,
// so the dark back and the light belly come from where a ring's points sit. Along (v): one
// texture height per kSkinUnitsPerV units of the part's length.
inline constexpr const char* kSkin = "dino_skin.bmp";
inline constexpr int kSkinSize = 512;
inline constexpr float kSkinUnitsPerV = 300.0f;
// The top and bottom lines sit this far inside the image's edges, so that a wrapping sampler never
// blends the back's colour with the belly's.
inline constexpr float kSkinMargin = 0.02f;
[[nodiscard]] constexpr float SkinU(float across) { return kSkinMargin + (1.0f - 2.0f * kSkinMargin) * across; }
inline constexpr glm::vec2 kSkinAcrossU{SkinU(0.0f), SkinU(1.0f)};

// Teeth, claws, mouth and eyes, each in its own corner of one small image.
inline constexpr const char* kDetail = "dino_detail.bmp";
inline constexpr int kDetailSize = 256;

// A rectangle of texture coordinates (v = 0 at the bottom of the image).
struct UvBox {
    glm::vec2 Min, Max;
    // The point at (s, t) in [0, 1]^2 across the box.
    [[nodiscard]] glm::vec2 At(float s, float t) const { return Min + (Max - Min) * glm::vec2(s, t); }
};
inline constexpr UvBox kIvory{{0.04f, 0.54f}, {0.46f, 0.96f}};  // teeth: t = 0 at the root, 1 at the tip
inline constexpr UvBox kMouth{{0.54f, 0.54f}, {0.96f, 0.96f}};  // gums, palate, tongue
inline constexpr UvBox kEye{{0.04f, 0.04f}, {0.46f, 0.46f}};    // a round eye filling the box
inline constexpr UvBox kHorn{{0.54f, 0.04f}, {0.96f, 0.46f}};   // claws: t = 0 at the root, 1 at the tip

[[nodiscard]] scene::Image PaintSkin();
[[nodiscard]] scene::Image PaintDetail();

}  // namespace datagen::dino
