#include "tools/datagen/DinoTextures.h"

#include "tools/datagen/Noise.h"
#include "tools/datagen/TexturePaint.h"

#include <cmath>

namespace datagen::dino {

namespace n = noise;

namespace {

constexpr float kTwoPi = 6.2831853f;

float Unit01(std::uint32_t id) { return static_cast<float>(id >> 8) * (1.0f / 16777216.0f); }

// The texture's across and along coordinates of a texel: across 0 on the back, 1 on the belly;
// along = texture v. Both noise lattices repeat over the image, so v may run on past an edge.
struct SkinPlace {
    float Across, Along;
};

glm::vec3 SkinColour(SkinPlace s) {
    const glm::vec2 p(s.Across, s.Along);
    // A dark olive back, tawny flanks, a cream belly.
    glm::vec3 c = glm::mix(Rgb(0x3b4526), Rgb(0x70683a), glm::smoothstep(0.05f, 0.55f, s.Across));
    c = glm::mix(c, Rgb(0xcdbf93), glm::smoothstep(0.55f, 0.85f, s.Across));
    c *= 0.9f + 0.2f * n::Fbm(p * glm::vec2(4.0f, 12.0f), {4, 12}, 4, 301) * 0.5f;

    // Bands across the back, wavering, fading out down the flanks.
    const float warp = 0.18f * n::Fbm(p * glm::vec2(3.0f, 10.0f), {3, 10}, 3, 302);
    const float band = 0.5f + 0.5f * std::sin(kTwoPi * (22.0f * s.Along + warp + 0.6f * s.Across));
    const float stripe = glm::smoothstep(0.55f, 0.8f, band) * (1.0f - glm::smoothstep(0.2f, 0.55f, s.Across));
    c = glm::mix(c, Rgb(0x24271a), 0.75f * stripe);

    // Scales: pebbly on back and flanks, each a little different, with dark creases between them.
    const n::CellSample cell = n::Cells(p * glm::vec2(16.0f, 64.0f), {16, 64}, 0.85f, 303);
    const float crease = glm::smoothstep(0.0f, 0.22f, cell.F2 - cell.F1);
    c *= (0.72f + 0.28f * crease) * (0.94f + 0.12f * Unit01(cell.Id));
    // Wide plates across the belly.
    const float plate = std::fmod(s.Along * 96.0f, 1.0f);
    const float belly = glm::smoothstep(0.7f, 0.85f, s.Across);
    c *= 1.0f - belly * 0.22f * (1.0f - glm::smoothstep(0.0f, 0.15f, plate));
    return c;
}

// The eye: amber iris with a slit pupil and a glint, in a dark lid; `q` in [0, 1]^2 over the eye.
glm::vec3 EyeColour(glm::vec2 q) {
    const glm::vec2 d = q - glm::vec2(0.5f);
    const float r = glm::length(d) * 2.0f;  // 1 at the ball's edge
    glm::vec3 c = glm::mix(Rgb(0xe0a628), Rgb(0x9a5a10), glm::smoothstep(0.1f, 0.6f, r));
    const float angle = std::atan2(d.y, d.x);
    c *= 0.85f + 0.15f * n::Value(glm::vec2(angle / kTwoPi * 24.0f, r * 4.0f), {24, 24}, 311);
    const float slit = 0.07f * std::sqrt(std::max(0.0f, 1.0f - (d.y / 0.3f) * (d.y / 0.3f)));
    if (std::abs(d.x) < slit) c = Rgb(0x080604);
    c = glm::mix(c, Rgb(0x1b140a), glm::smoothstep(0.55f, 0.7f, r));
    const float glint = glm::length(d - glm::vec2(-0.12f, 0.12f));
    c = glm::mix(c, glm::vec3(1.0f), 0.85f * (1.0f - glm::smoothstep(0.03f, 0.06f, glint)));
    return c;
}

glm::vec3 MouthColour(glm::vec2 q) {
    // Dark gums at the sides, a pink tongue and palate ridges in the middle.
    const float middle = 1.0f - std::abs(q.x - 0.5f) * 2.0f;
    glm::vec3 c = glm::mix(Rgb(0x4e1414), Rgb(0x9c4444), glm::smoothstep(0.2f, 0.8f, middle));
    const float ridge = 0.5f + 0.5f * std::sin(kTwoPi * (q.y * 14.0f + 0.1f * n::Fbm(q * 4.0f, {4, 4}, 3, 321)));
    c *= 0.85f + 0.15f * ridge;
    return c * (0.92f + 0.08f * n::Value(q * 32.0f, {32, 32}, 322));
}

}  // namespace

scene::Image PaintSkin() {
    return Paint(kSkinSize, [](glm::vec2 p) {
        const float across = glm::clamp((p.x - kSkinMargin) / (1.0f - 2.0f * kSkinMargin), 0.0f, 1.0f);
        return Opaque(SkinColour({across, 1.0f - p.y}));
    });
}

scene::Image PaintDetail() {
    return Paint(kDetailSize, [](glm::vec2 p) {
        const glm::vec2 uv(p.x, 1.0f - p.y);
        const auto inBox = [&](const UvBox& b) {
            return glm::clamp((uv - b.Min) / (b.Max - b.Min), glm::vec2(0.0f), glm::vec2(1.0f));
        };
        const bool left = uv.x < 0.5f, top = uv.y >= 0.5f;
        if (left && top) {
            const glm::vec2 q = inBox(kIvory);  // teeth: yellowed roots, pale tips
            const glm::vec3 c = glm::mix(Rgb(0xb8a578), Rgb(0xf3eedc), glm::smoothstep(0.05f, 0.9f, q.y));
            return Opaque(c * (0.93f + 0.07f * n::Value(q * glm::vec2(24.0f, 4.0f), {24, 4}, 331)));
        }
        if (top) return Opaque(MouthColour(inBox(kMouth)));
        if (left) return Opaque(EyeColour(inBox(kEye)));
        const glm::vec2 q = inBox(kHorn);  // claws: dark horn, paler towards the point
        return Opaque(glm::mix(Rgb(0x28231e), Rgb(0x7a705e), glm::smoothstep(0.2f, 1.0f, q.y)) *
                      (0.9f + 0.1f * n::Value(q * glm::vec2(4.0f, 20.0f), {4, 20}, 332)));
    });
}

}  // namespace datagen::dino
