#include "tools/datagen/GroundTextures.h"

#include "tools/datagen/Noise.h"
#include "tools/datagen/TexturePaint.h"

#include <cmath>

namespace datagen {

namespace n = noise;

constexpr int kSize = 512;

scene::Image PaintGrass() {
    // Every ground tile shows this whole image, so large features are kept faint: strong ones would
    // repeat across the field every tile.
    return Paint(kSize, [](glm::vec2 p) {
        const float patches = n::Fbm(Scaled(p, {4, 4}), {4, 4}, 5, 11);
        const float tufts = n::Fbm(Scaled(p, {12, 12}), {12, 12}, 3, 12);
        const float bare = n::Fbm(Scaled(p, {8, 8}), {8, 8}, 4, 13);
        glm::vec3 c = glm::mix(Rgb(0x3b651e), Rgb(0x5a8a2a), 0.5f + 0.3f * patches + 0.2f * tufts);
        c = glm::mix(c, Rgb(0x7f8a3a), 0.25f * glm::smoothstep(0.1f, 0.7f, tufts * patches + 0.3f * tufts));

        // Clumps of blades: one shade per small cell, darker towards the cell's rim.
        const n::CellSample clump = n::Cells(Scaled(p, {128, 128}), {128, 128}, 1.0f, 14);
        const float shade = 0.74f + 0.46f * n::UnitOf(clump.Id);
        c *= shade * (1.08f - 0.42f * glm::clamp(clump.F1, 0.0f, 1.0f));
        // Single blades: short streaks both ways across the clumps.
        const float blades =
            n::Value(Scaled(p, {448, 96}), {448, 96}, 15) + n::Value(Scaled(p, {96, 448}), {96, 448}, 16);
        c *= 0.84f + 0.16f * blades;

        // Small bare spots where the turf is thin.
        const float earth =
            glm::smoothstep(0.62f, 0.8f, bare) * (0.5f + 0.5f * n::Value(Scaled(p, {160, 160}), {160, 160}, 17));
        c = glm::mix(c, Rgb(0x6b5236) * (0.8f + 0.3f * n::Value(Scaled(p, {200, 200}), {200, 200}, 18)), earth * 0.7f);

        // A few small flowers.
        const n::CellSample flower = n::Cells(Scaled(p, {28, 28}), {28, 28}, 0.8f, 19);
        if (n::UnitOf(flower.Id) < 0.08f && flower.F1 < 0.075f) {
            const glm::vec3 petal = n::UnitOf(flower.Id * 2654435761u) < 0.5f ? Rgb(0xf2e46a) : Rgb(0xf4f1e6);
            c = glm::mix(c, petal, glm::smoothstep(0.075f, 0.04f, flower.F1));
        }
        return Opaque(c);
    });
}

scene::Image PaintTurf() {
    // Drawn on a band about 10 units tall and 400 wide: texels are far taller than wide, so blades
    // are single columns.
    return Paint(256, [](glm::vec2 p) {
        const int column = static_cast<int>(p.x * 256.0f);
        const float edge =
            0.42f + 0.16f * n::Fbm(Scaled(p, {6, 1}), {6, 1}, 3, 21) + 0.14f * (n::Unit(column, 0, 22) - 0.5f);
        const glm::vec3 soil = Rgb(0x5a4330) * (0.8f + 0.35f * n::Value(Scaled(p, {90, 14}), {90, 14}, 23));
        if (p.y < edge) {
            // Blade tips at the top, darker towards the roots.
            const float depth = p.y / edge;
            glm::vec3 grass = glm::mix(Rgb(0x5f8f2c), Rgb(0x2f4e17), depth) * (0.75f + 0.5f * n::Unit(column, 1, 24));
            grass = glm::mix(grass, Rgb(0x8c8c3c),
                             0.3f * glm::smoothstep(0.2f, 0.7f, n::Fbm(Scaled(p, {4, 1}), {4, 1}, 3, 25)));
            const float tip = glm::smoothstep(0.0f, 0.1f, p.y - 0.08f * n::Unit(column, 2, 26));
            return Opaque(glm::mix(Rgb(0x6a8f3a), grass, tip));
        }
        // Roots hang into the soil below the lip.
        const float root = n::Unit(column, 3, 27);
        const float rootEnd = edge + 0.25f * n::Unit(column, 4, 28);
        const bool isRoot = root < 0.18f && p.y < rootEnd;
        const glm::vec3 c = isRoot ? glm::mix(Rgb(0x8a7655), soil, 0.3f) : soil;
        return Opaque(c * (1.0f - 0.35f * glm::smoothstep(0.12f, 0.0f, p.y - edge)));
    });
}

scene::Image PaintEarth() {
    // A skirt side is 400 units wide and repeats this every 200 units down: cells twice as many
    // across as down keep stones round on the wall.
    return Paint(kSize, [](glm::vec2 p) {
        const glm::vec2 warp(n::Fbm(Scaled(p, {4, 8}), {4, 8}, 3, 36), n::Fbm(Scaled(p, {4, 8}), {4, 8}, 3, 37));
        const float layers = n::Fbm(Scaled(p, {1, 5}) + glm::vec2(0.0f, 0.6f * warp.x), {1, 5}, 4, 31);
        glm::vec3 c = glm::mix(Rgb(0x4f3a29), Rgb(0x84674a), 0.5f + 0.5f * layers);
        const float clods = n::Fbm(Scaled(p, {16, 8}), {16, 8}, 3, 38);
        c *= 0.88f + 0.22f * clods;
        c *= 0.86f + 0.28f * n::Value(Scaled(p, {300, 300}), {300, 300}, 32);

        // Embedded stones of many sizes, their outlines bent by noise, lit from above.
        const n::CellSample stone = n::Cells(Scaled(p, {28, 14}) + 0.25f * warp, {28, 14}, 0.8f, 33);
        const float radius = 0.1f + 0.26f * n::UnitOf(stone.Id);
        if (n::UnitOf(stone.Id * 747796405u) < 0.3f) {
            if (stone.F1 < radius) {
                const glm::vec3 rock = glm::mix(Rgb(0x7f786c), Rgb(0xa0927c), n::UnitOf(stone.Id * 2891336453u));
                const float lit = 0.95f - 0.5f * stone.Offset.y / radius;
                const float grain = 0.85f + 0.3f * n::Value(Scaled(p, {200, 200}), {200, 200}, 34);
                c = glm::mix(c, rock * lit * grain, glm::smoothstep(radius, radius * 0.8f, stone.F1));
            } else {
                c *= 0.75f + 0.25f * glm::smoothstep(radius, radius + 0.08f, stone.F1);
            }
        }
        // Thin pale roots wandering down.
        const float root = std::abs(n::Gradient(Scaled(p, {24, 3}) + glm::vec2(warp.y, 0.0f), {24, 3}, 35));
        c = glm::mix(c, Rgb(0x9a8462), 0.5f * glm::smoothstep(0.05f, 0.0f, root) * glm::smoothstep(0.2f, 0.5f, clods));
        return Opaque(c);
    });
}

scene::Image PaintMud() {
    return Paint(kSize, [](glm::vec2 p) {
        const float wet = n::Fbm(Scaled(p, {3, 3}), {3, 3}, 5, 41);
        glm::vec3 c = glm::mix(Rgb(0x6e5a3e), Rgb(0x4a3a27), glm::smoothstep(-0.3f, 0.5f, wet));
        // Ripple marks left by the water, bent by noise.
        const float warp = n::Fbm(Scaled(p, {4, 4}), {4, 4}, 3, 42);
        const float ripple = std::sin(6.2831853f * (14.0f * p.x + 4.0f * p.y + 1.4f * warp));
        c *= 0.9f + 0.1f * ripple;
        // Sand grains and pebbles.
        c *= 0.85f + 0.3f * n::Value(Scaled(p, {320, 320}), {320, 320}, 43);
        const n::CellSample pebble = n::Cells(Scaled(p, {32, 32}), {32, 32}, 0.9f, 44);
        const float radius = 0.14f + 0.2f * n::UnitOf(pebble.Id);
        if (n::UnitOf(pebble.Id * 747796405u) < 0.12f && pebble.F1 < radius) {
            const glm::vec3 stone = glm::mix(Rgb(0x9b8f7a), Rgb(0x7b776f), n::UnitOf(pebble.Id * 2891336453u));
            c = glm::mix(c, stone * (0.9f - 0.4f * pebble.Offset.y / radius * 0.5f),
                         glm::smoothstep(radius, radius * 0.7f, pebble.F1));
        }
        return Opaque(c);
    });
}

scene::Image PaintWater() {
    return Paint(256, [](glm::vec2 p) {
        const float depth = n::Fbm(Scaled(p, {3, 3}), {3, 3}, 4, 51);
        glm::vec3 c = glm::mix(Rgb(0x1f4f5c), Rgb(0x356f78), 0.5f + 0.5f * depth);
        // Soft swell: long ridges of two bent wave trains.
        const glm::vec2 bend(n::Fbm(Scaled(p, {4, 4}), {4, 4}, 3, 52), n::Fbm(Scaled(p, {4, 4}), {4, 4}, 3, 53));
        const float swell = 0.5f + 0.25f * std::sin(6.2831853f * (5.0f * p.x + 3.0f * p.y) + 2.5f * bend.x) +
                            0.25f * std::sin(6.2831853f * (-2.0f * p.x + 6.0f * p.y) + 2.5f * bend.y);
        c = glm::mix(c, Rgb(0x5d9aa0), 0.35f * glm::smoothstep(0.55f, 0.95f, swell));
        // Faint glints where wavelets meet.
        const n::CellSample wave = n::Cells(Scaled(p, {8, 8}) + 0.5f * bend, {8, 8}, 1.0f, 54);
        const float glint = glm::smoothstep(0.1f, 0.0f, wave.F2 - wave.F1) * (0.5f + 0.5f * depth);
        c = glm::mix(c, Rgb(0x9cc8c8), 0.3f * glint);
        return glm::vec4(c, 0.62f + 0.08f * swell);
    });
}

}  // namespace datagen
