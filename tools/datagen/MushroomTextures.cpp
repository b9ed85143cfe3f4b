#include "tools/datagen/MushroomTextures.h"

#include "tools/datagen/Noise.h"
#include "tools/datagen/TexturePaint.h"

#include <cmath>

namespace datagen {

namespace n = noise;

constexpr int kSize = 256;
constexpr float kTwoPi = 6.2831853f;

scene::Image PaintMushroomCap() {
    return Paint(kSize, [](glm::vec2 p) {
        const float r = glm::length(p - glm::vec2(0.5f)) * 2.0f;  // 0 at the top, 1 at the rim
        glm::vec3 c = glm::mix(Rgb(0xd8401c), Rgb(0xb0140f), glm::smoothstep(0.0f, 0.85f, r));
        c *= 0.9f + 0.15f * n::Fbm(Scaled(p, {6, 6}), {6, 6}, 4, 91);
        // Fine radial streaks and a paler, striated rim.
        const float angle = std::atan2(p.y - 0.5f, p.x - 0.5f);
        // 64 streaks around: the cell count wraps with the angle, so there is no seam.
        c *= 0.93f + 0.07f * n::Value(glm::vec2(angle / kTwoPi * 64.0f, r * 3.0f), {64, 64}, 92);
        c = glm::mix(c, Rgb(0xe2a070), 0.5f * glm::smoothstep(0.9f, 1.0f, r));

        // White warts, larger and denser towards the top, thinning out near the rim.
        const n::CellSample wart = n::Cells(Scaled(p, {7, 7}), {7, 7}, 0.8f, 93);
        const float size = (0.2f + 0.2f * n::UnitOf(wart.Id)) * (1.0f - 0.45f * r);
        const float edge = size * (0.85f + 0.3f * n::Value(Scaled(p, {90, 90}), {90, 90}, 94));
        if (r < 0.9f && n::UnitOf(wart.Id * 747796405u) < 0.75f && wart.F1 < edge) {
            const float shade = 1.0f - 0.25f * glm::clamp(wart.Offset.y / edge, -1.0f, 1.0f);
            const glm::vec3 white =
                Rgb(0xf4efe2) * shade * (0.92f + 0.1f * n::Value(Scaled(p, {160, 160}), {160, 160}, 95));
            c = glm::mix(c, white, glm::smoothstep(edge, edge * 0.75f, wart.F1));
        }
        return Opaque(c);
    });
}

scene::Image PaintMushroomStem() {
    return Paint(kSize, [](glm::vec2 p) {
        glm::vec3 c = glm::mix(Rgb(0xf1e9d2), Rgb(0xd9ccac), 0.5f + 0.5f * n::Fbm(Scaled(p, {4, 2}), {4, 2}, 4, 101));
        // Lengthwise fibres.
        c *= 0.9f + 0.12f * n::Value(Scaled(p, {96, 3}), {96, 3}, 102);
        // Earthy foot and a faint ring below the cap.
        c = glm::mix(c, Rgb(0x9c8a68), 0.6f * glm::smoothstep(0.75f, 1.0f, p.y));
        const float ring = std::exp(-std::pow((p.y - 0.22f) / 0.03f, 2.0f));
        c *= 1.0f - 0.15f * ring;
        // Scales on the swollen foot.
        const n::CellSample scale = n::Cells(Scaled(p, {24, 12}), {24, 12}, 0.9f, 103);
        if (p.y > 0.6f && scale.F1 < 0.25f * glm::smoothstep(0.6f, 0.9f, p.y)) c *= 0.88f;
        return Opaque(c);
    });
}

scene::Image PaintMushroomGills() {
    return Paint(kSize, [](glm::vec2 p) {
        // 48 gills around; every other one stops short of the stem.
        const float phase = p.x * 48.0f;
        const int gill = static_cast<int>(phase);
        const float across = std::abs(phase - static_cast<float>(gill) - 0.5f) * 2.0f;  // 0 on a gill's edge
        const bool full = gill % 2 == 0 || p.y > 0.35f;
        float light = full ? 1.0f - 0.35f * glm::smoothstep(0.2f, 0.9f, across) : 0.7f;
        light *= 0.75f + 0.25f * p.y;  // deeper shade near the stem
        const glm::vec3 c = glm::mix(Rgb(0xeadcb8), Rgb(0xf7eed8), n::Value(Scaled(p, {8, 4}), {8, 4}, 111));
        return Opaque(c * light);
    });
}

}  // namespace datagen
