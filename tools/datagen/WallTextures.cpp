#include "tools/datagen/WallTextures.h"

#include "tools/datagen/Noise.h"
#include "tools/datagen/TexturePaint.h"

#include <array>
#include <cmath>

namespace datagen {

namespace n = noise;

namespace {

constexpr int kSize = 512;
// One side is 400 units wide and a texture repeat 200 units tall.
constexpr float kWidth = 400.0f;
constexpr float kHeight = 200.0f;
constexpr glm::ivec2 kSideAspect{2, 1};

// Moss grows under the cap and near the ground (top and bottom of a repeat) and fades out towards
// the side's corners.
float MossReach(glm::vec2 p) {
    const float wander = 0.08f * n::Fbm(Scaled(p, {4, 2}), {4, 2}, 3, 60);
    const float rows = 0.5f + 0.5f * std::cos(6.2831853f * (p.y + wander));
    const float corners = glm::smoothstep(0.0f, 0.22f, p.x) * glm::smoothstep(1.0f, 0.78f, p.x);
    return rows * corners;
}

// `aspect` is the texture's width and height in units over 200, so that tufts stay round.
glm::vec3 MossColour(glm::vec2 p, glm::ivec2 aspect, std::uint32_t seed) {
    const float tone = n::Fbm(Scaled(p, 6 * aspect), 6 * aspect, 4, seed);
    glm::vec3 c = glm::mix(Rgb(0x2e4214), Rgb(0x667f2c), 0.5f + 0.5f * tone);
    const n::CellSample tuft = n::Cells(Scaled(p, 60 * aspect), 60 * aspect, 1.0f, seed + 1);
    return c * (0.75f + 0.4f * n::UnitOf(tuft.Id)) * (1.05f - 0.35f * glm::clamp(tuft.F1, 0.0f, 1.0f));
}

// --- Dressed stone ---

constexpr int kCourses = 5;  // 40 units each

struct Block {
    std::uint32_t Id = 0;
    float Left = 0.0f, Right = 0.0f;  // edges in side units (0..400), Right > Left
    float X = 0.0f;                   // the texel, same units
    float Top = 0.0f;                 // texel's distance below the course top, in units
};

Block FindBlock(glm::vec2 p) {
    const int course = static_cast<int>(p.y * kCourses);
    const int count = 3 + static_cast<int>(n::Hash(course, 0, 61) % 3u);
    const float shift = n::Unit(course, 1, 61);
    const float x = p.x + shift - std::floor(p.x + shift);
    // Joints between the blocks sit near the even division, each moved by up to a quarter block.
    const auto edge = [&](int i) {
        if (i == 0 || i == count) return static_cast<float>(i) / static_cast<float>(count);
        return (static_cast<float>(i) + 0.5f * (n::Unit(course, i + 2, 61) - 0.5f)) / static_cast<float>(count);
    };
    int i = 0;
    while (i + 1 < count && x >= edge(i + 1)) ++i;
    Block b;
    b.Id = n::Hash(course, i, 62);
    b.Left = edge(i) * kWidth;
    b.Right = edge(i + 1) * kWidth;
    b.X = x * kWidth;
    b.Top = (p.y * kCourses - static_cast<float>(course)) * (kHeight / kCourses);
    return b;
}

glm::vec3 StoneTexel(glm::vec2 p, bool mossy) {
    const Block b = FindBlock(p);
    const float courseHeight = kHeight / kCourses;
    const float fromLeft = b.X - b.Left, fromRight = b.Right - b.X;
    const float fromTop = b.Top, fromBottom = courseHeight - b.Top;
    const float edgeDistance = std::min(std::min(fromLeft, fromRight), std::min(fromTop, fromBottom));

    // Chipped arrises: the joint's width wanders along it.
    const float chip = n::Fbm(Scaled(p, {64, 32}), {64, 32}, 3, 63);
    const float jointHalf = 1.1f + 0.9f * std::max(chip, 0.0f);
    const float grain = n::Fbm(Scaled(p, {48, 24}), {48, 24}, 5, 64);
    const float speckle = n::Value(Scaled(p, {400, 400}), {400, 400}, 65);

    glm::vec3 c;
    bool joint = edgeDistance < jointHalf;
    if (joint) {
        c = Rgb(0x5e584e) * (0.75f + 0.3f * speckle);
    } else {
        const float tint = n::UnitOf(b.Id);
        c = glm::mix(Rgb(0x978f7f), Rgb(0xb9ad95), tint);
        if (n::UnitOf(b.Id * 2654435761u) < 0.15f) c *= 0.82f;  // the odd darker stone
        c *= 0.9f + 0.12f * grain + 0.08f * speckle;
        // Pillowed faces lit from above: bright top arris, shadowed bottom one.
        const float bevel = 3.0f;
        c *= 1.0f + 0.18f * glm::smoothstep(bevel + jointHalf, jointHalf, fromTop) -
             0.22f * glm::smoothstep(bevel + jointHalf, jointHalf, fromBottom) -
             0.08f * glm::smoothstep(bevel + jointHalf, jointHalf, std::min(fromLeft, fromRight));
        // Grime collects at the foot of each stone.
        c *= 1.0f - 0.12f * glm::smoothstep(courseHeight * 0.4f, courseHeight, fromTop);
        // Pale lichen rosettes.
        const n::CellSample lichen = n::Cells(Scaled(p, {40, 20}), {40, 20}, 1.0f, 66);
        if (n::UnitOf(lichen.Id) < 0.12f && lichen.F1 < 0.22f) c = glm::mix(c, Rgb(0xc9c7a4), 0.45f);
    }
    // Rain streaks down the face.
    const float streak = n::Value(Scaled(p, {110, 3}), {110, 3}, 67);
    c *= 1.0f - 0.18f * glm::smoothstep(0.55f, 0.9f, streak);

    // Moss in the joints everywhere, and thick on the mossy side; with no reach the two agree, so
    // the mossy side's edges join plain sides.
    const float reach = mossy ? MossReach(p) : 0.0f;
    const float patch = n::Fbm(Scaled(p, {14, 7}), {14, 7}, 6, 68);
    const float ledge = joint ? 0.35f : 0.3f * glm::smoothstep(5.0f, 0.0f, fromTop - jointHalf);
    const float cover = glm::smoothstep(0.45f, 0.7f, 0.75f * reach + 0.55f * patch + ledge * (0.3f + reach));
    // Dark damp stains hang below the moss.
    const float damp =
        glm::smoothstep(0.2f, 0.6f, reach + 0.3f * patch) * (0.4f + 0.6f * glm::smoothstep(0.3f, 0.7f, streak));
    c = glm::mix(c, c * Rgb(0x7d8a6a), damp);
    c = glm::mix(c, MossColour(p, kSideAspect, 69), cover);
    return c;
}

// --- Rough rock ---

float RockHeight(glm::vec2 p) { return n::Fbm(Scaled(p, {8, 4}), {8, 4}, 6, 71); }

glm::vec3 RockTexel(glm::vec2 p, bool mossy) {
    // Strata: seven bands per repeat, bent by noise.
    const float bend = n::Fbm(Scaled(p, {4, 2}), {4, 2}, 4, 72);
    const float band = p.y * 7.0f + 0.45f * bend;
    const int layer = static_cast<int>(std::floor(band));
    constexpr std::array<std::uint32_t, 5> kPalette{0x7b766c, 0x8e877a, 0x67645d, 0x9b9282, 0x80776a};
    const int wrapped = ((layer % 7) + 7) % 7;
    glm::vec3 c = Rgb(kPalette[n::Hash(wrapped, 0, 73) % kPalette.size()]);

    // Relief from a height field lit from above left.
    const float h = RockHeight(p);
    const float dx = RockHeight(p + glm::vec2(1.5f / kSize, 0.0f)) - h;
    const float dy = RockHeight(p + glm::vec2(0.0f, 1.5f / kSize)) - h;
    const float relief = 1.0f + 6.0f * (dy * 1.0f + dx * 0.5f) + 0.12f * h;
    c *= relief;
    c *= 0.85f + 0.3f * (0.5f + 0.5f * n::Fbm(Scaled(p, {3, 2}) + glm::vec2(0.0f, 0.5f), {3, 2}, 3, 70));

    // Crevices between strata and cracks through them.
    const float fromBand = band - std::floor(band);
    c *= 0.55f + 0.45f * glm::smoothstep(0.0f, 0.06f, fromBand);
    const glm::vec2 warp(n::Fbm(Scaled(p, {6, 3}), {6, 3}, 3, 74), 0.0f);
    const n::CellSample crack = n::Cells(Scaled(p, {10, 5}) + warp, {10, 5}, 1.0f, 75);
    const float crackStrength = glm::smoothstep(-0.3f, 0.3f, n::Fbm(Scaled(p, {8, 4}), {8, 4}, 3, 80));
    c *= 1.0f - 0.4f * crackStrength * glm::smoothstep(0.03f, 0.0f, crack.F2 - crack.F1);
    const float streak = n::Value(Scaled(p, {120, 3}), {120, 3}, 85);
    c *= 1.0f - 0.15f * glm::smoothstep(0.5f, 0.9f, streak);
    c *= 0.88f + 0.24f * n::Value(Scaled(p, {500, 250}), {500, 250}, 76);

    // Lichen.
    const n::CellSample lichen = n::Cells(Scaled(p, {30, 15}), {30, 15}, 1.0f, 77);
    const float lichenEdge = 0.2f + 0.15f * n::Value(Scaled(p, {240, 120}), {240, 120}, 86);
    if (n::UnitOf(lichen.Id) < 0.08f && lichen.F1 < lichenEdge) {
        c = glm::mix(c, n::UnitOf(lichen.Id * 747796405u) < 0.5f ? Rgb(0xa9a66e) : Rgb(0xb8b5a8), 0.35f);
    }
    // Moss in the crevices everywhere, and thick on the mossy side; it follows the relief.
    const float reach = mossy ? MossReach(p) : 0.0f;
    const float patch = n::Fbm(Scaled(p, {16, 8}), {16, 8}, 6, 78);
    const float hollow = 0.45f * glm::smoothstep(0.15f, 0.0f, fromBand) + 0.2f * std::max(-h, 0.0f);
    const float cover = glm::smoothstep(0.45f, 0.7f, 0.6f * reach + 0.35f * patch + hollow * (0.5f + 1.5f * reach));
    c = glm::mix(c, MossColour(p, kSideAspect, 79) * relief, cover);
    return c;
}

}  // namespace

scene::Image PaintStone() {
    return Paint(kSize, [](glm::vec2 p) { return Opaque(StoneTexel(p, false)); });
}

scene::Image PaintMossyStone() {
    return Paint(kSize, [](glm::vec2 p) { return Opaque(StoneTexel(p, true)); });
}

scene::Image PaintRock() {
    return Paint(kSize, [](glm::vec2 p) { return Opaque(RockTexel(p, false)); });
}

scene::Image PaintMossyRock() {
    return Paint(kSize, [](glm::vec2 p) { return Opaque(RockTexel(p, true)); });
}

scene::Image PaintRockTop() {
    return Paint(kSize, [](glm::vec2 p) {
        // Seen from above the top is square, so the rock's cells are squeezed back to square here.
        const glm::vec2 side(p.x, std::fmod(p.y * 2.0f, 1.0f));
        const glm::vec3 rock = RockTexel(side, false);
        const float growth = n::Fbm(Scaled(p, {5, 5}), {5, 5}, 5, 81);
        const glm::vec3 green = glm::mix(
            MossColour(p, {1, 1}, 82), Rgb(0x5a7f2a) * (0.8f + 0.4f * n::Value(Scaled(p, {256, 256}), {256, 256}, 83)),
            glm::smoothstep(0.0f, 0.5f, n::Fbm(Scaled(p, {7, 7}), {7, 7}, 3, 84)));
        return Opaque(glm::mix(rock, green, glm::smoothstep(-0.35f, -0.15f, growth)));
    });
}

}  // namespace datagen
