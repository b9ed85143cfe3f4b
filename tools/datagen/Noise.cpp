/*
 * Builds repeatable noise from an integer hash: lattice coordinates are wrapped into the period
 * and hashed with the seed, and the result gives a corner value, a gradient or a feature point.
 * Value and Gradient blend the four corners around p, Fbm sums Gradient at rising frequency, and
 * Cells searches the neighbouring cells for the nearest points. No state is kept between calls.
 */
#include "tools/datagen/Noise.h"

#include <array>
#include <cmath>

namespace datagen::noise {

namespace {

// The "lowbias32" finaliser: every input bit reaches every output bit.
constexpr std::uint32_t Mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// The remainder keeps the sign of i, so negative cells need the shift: with period 6, -1 gives -1
// and then 5, while 6 gives 0.
int Wrap(int i, int period) {
    const int m = i % period;
    return m < 0 ? m + period : m;
}

// Slope and curvature are 0 at t = 0 and t = 1, so neighbouring cells join without a visible
// crease.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Eight unit gradients; a table rather than trigonometry keeps every build's numbers equal.
constexpr float kDiagonal = 0.70710678f;
constexpr std::array<glm::vec2, 8> kGradients{{{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f},
                                                {kDiagonal, kDiagonal}, {-kDiagonal, kDiagonal},
                                                {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}}};

}  // namespace

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = Mix(seed + 0x9E3779B9u);
    h = Mix(h ^ static_cast<std::uint32_t>(x));
    return Mix(h ^ (static_cast<std::uint32_t>(y) * 0x85EBCA6Bu));
}

float Unit(std::int32_t x, std::int32_t y, std::uint32_t seed) { return UnitOf(Hash(x, y, seed)); }

float Value(glm::vec2 p, glm::ivec2 period, std::uint32_t seed) {
    const glm::vec2 cell = glm::floor(p);
    const glm::vec2 f = p - cell;
    const int x0 = Wrap(static_cast<int>(cell.x), period.x), y0 = Wrap(static_cast<int>(cell.y), period.y);
    // The last cell's far corners are the first cell's near ones, which closes the tile: with
    // period 6, x0 = 5 gives x1 = 0.
    const int x1 = Wrap(x0 + 1, period.x), y1 = Wrap(y0 + 1, period.y);
    const float u = Fade(f.x), v = Fade(f.y);
    const float a = glm::mix(Unit(x0, y0, seed), Unit(x1, y0, seed), u);
    const float b = glm::mix(Unit(x0, y1, seed), Unit(x1, y1, seed), u);
    return glm::mix(a, b, v);
}

float Gradient(glm::vec2 p, glm::ivec2 period, std::uint32_t seed) {
    const glm::vec2 cell = glm::floor(p);
    const glm::vec2 f = p - cell;
    const int x0 = Wrap(static_cast<int>(cell.x), period.x), y0 = Wrap(static_cast<int>(cell.y), period.y);
    const int x1 = Wrap(x0 + 1, period.x), y1 = Wrap(y0 + 1, period.y);
    // The low three bits pick one of the eight gradients; d runs from the corner to p, so a
    // corner's share is 0 at the corner itself.
    const auto corner = [&](int x, int y, glm::vec2 d) { return glm::dot(kGradients[Hash(x, y, seed) & 7u], d); };
    const float u = Fade(f.x), v = Fade(f.y);
    const float a = glm::mix(corner(x0, y0, f), corner(x1, y0, f - glm::vec2(1.0f, 0.0f)), u);
    const float b = glm::mix(corner(x0, y1, f - glm::vec2(0.0f, 1.0f)), corner(x1, y1, f - glm::vec2(1.0f)), u);
    // Plain 2-D gradient noise peaks near +-0.7; stretch it to about +-1.
    return glm::mix(a, b, v) * 1.4142f;
}

// Needs at least one octave, or the division at the end is 0 / 0.
float Fbm(glm::vec2 p, glm::ivec2 period, int octaves, std::uint32_t seed) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int k = 0; k < octaves; ++k) {
        sum += weight * Gradient(p, period, seed + static_cast<std::uint32_t>(k) * 7919u);
        total += weight;
        weight *= 0.5f;
        p *= 2.0f;
        // Doubled along with p, so that each octave still repeats over the same stretch of the
        // input.
        period *= 2;
    }
    // Octaves rarely line up, so the sum seldom nears `total`; 0.6 of it maps the usual range to +-1.
    return glm::clamp(sum / (total * 0.6f), -1.0f, 1.0f);
}

CellSample Cells(glm::vec2 p, glm::ivec2 period, float jitter, std::uint32_t seed) {
    const glm::vec2 cell = glm::floor(p);
    CellSample best;
    best.F1 = best.F2 = 1e9f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const glm::vec2 c = cell + glm::vec2(static_cast<float>(dx), static_cast<float>(dy));
            // Only the hash uses the wrapped cell; the point itself stays beside p, so distances
            // hold across the tile's edge.
            const int wx = Wrap(static_cast<int>(c.x), period.x), wy = Wrap(static_cast<int>(c.y), period.y);
            const glm::vec2 point =
                c + glm::vec2(0.5f) + jitter * (glm::vec2(Unit(wx, wy, seed), Unit(wx, wy, seed ^ 0xA511E9B3u)) - 0.5f);
            const glm::vec2 offset = p - point;
            const float d = glm::length(offset);
            if (d < best.F1) {
                best.F2 = best.F1;
                best.F1 = d;
                best.Id = Hash(wx, wy, seed ^ 0x68E31DA4u);
                best.Offset = offset;
            } else if (d < best.F2) {
                best.F2 = d;
            }
        }
    }
    return best;
}

}  // namespace datagen::noise
