/*
 * Turns a lens flare's settings into sizes, angles and colours, and paints the white images whose
 * alpha gives each part its shape. LayoutOf draws its variations from one seeded sequence, so
 * equal settings give equal layouts and the order of the draws is part of the result.
 */
#include "platform/render/detail/FlareLayout.h"

#include "platform/scene/LensFlare.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace render {

namespace {

// The game's own linear congruential step, so a seed reads the same everywhere.
class FlareRandom {
public:
    explicit FlareRandom(std::int32_t seed) : state_(static_cast<std::uint32_t>(seed)) {}
    // 0 <= result < 1.
    float Next() {
        state_ = state_ * 0x08088405u + 1u;
        // The top 24 bits fit a float exactly, so the result cannot round up to 1. Seed 0 gives 0
        // first, then 526468 / 16777216, about 0.031.
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float Between(float low, float high) { return low + (high - low) * Next(); }

private:
    std::uint32_t state_;
};

// A soft, warm palette: secondaries tint towards orange, green and violet as real lenses do.
glm::vec4 SecondaryColour(FlareRandom& random) {
    constexpr std::array<glm::vec3, 4> tints = {{{1.0f, 0.6f, 0.3f}, {0.5f, 1.0f, 0.5f}, {0.6f, 0.5f, 1.0f}, {1.0f, 0.9f, 0.6f}}};
    // A draw of 0.6 gives 2.4 and so the third tint.
    const glm::vec3 tint = tints[static_cast<std::size_t>(random.Next() * tints.size()) % tints.size()];
    return glm::vec4(tint, random.Between(0.12f, 0.3f));
}

// Colour stays white and only alpha varies. With size 4 the pixel centres lie at -0.75, -0.25,
// 0.25 and 0.75, so none touches the border.
scene::Image Paint(int size, const std::function<float(float x, float y)>& alpha) {
    scene::Image image;
    image.Width = size;
    image.Height = size;
    image.Pixels.resize(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // -1..1 across the image, through pixel centres.
            const float fx = (2.0f * x + 1.0f) / size - 1.0f;
            const float fy = (2.0f * y + 1.0f) / size - 1.0f;
            std::uint8_t* p = image.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(255.0f * std::clamp(alpha(fx, fy), 0.0f, 1.0f)));
        }
    }
    return image;
}

}  // namespace

// Adding, removing or moving a draw changes everything after it. Each streak takes one number and
// each secondary five, so another streak count also alters the streak length and the secondaries.
FlareLayout LayoutOf(const scene::LensFlare& flare) {
    FlareRandom random(flare.Seed);
    FlareLayout layout;
    const float size = std::max(flare.Size, 0.0f);
    layout.GlowRadius = size;
    layout.GlowColour = {1.0f, 0.95f, 0.8f, 0.9f};
    layout.RingRadius = size * random.Between(1.2f, 1.6f);
    layout.RingColour = {0.8f, 0.85f, 1.0f, 0.25f};
    layout.StreakCount = std::clamp(flare.NumStreaks, 0, kMaxFlareStreaks);
    for (int i = 0; i < layout.StreakCount; ++i) {
        // Half a turn is enough because a streak runs through the centre to both sides: six stand
        // 30 degrees apart before the jitter.
        const float even = 180.0f * static_cast<float>(i) / static_cast<float>(layout.StreakCount);
        layout.StreakAngles[static_cast<std::size_t>(i)] = flare.StreakAngle + even + random.Between(-8.0f, 8.0f);
    }
    layout.StreakLength = size * random.Between(2.2f, 3.0f);
    layout.StreakWidth = std::max(flare.StreakWidth, 1.0f) * 3.0f;
    layout.StreakColour = {1.0f, 0.95f, 0.85f, 0.5f};
    layout.SecondaryCount = std::clamp(flare.NumSecs, 0, kMaxFlareSecondaries);
    for (int i = 0; i < layout.SecondaryCount; ++i) {
        FlareSecondary& s = layout.Secondaries[static_cast<std::size_t>(i)];
        s.Along = random.Between(0.3f, 2.0f);
        s.Radius = size * random.Between(0.1f, 0.55f);
        s.Colour = SecondaryColour(random);
        s.Ring = random.Next() < 0.25f;
    }
    return layout;
}

// In a viewport 800 pixels wide, x = 0.995 is 2 pixels from the edge and gives 0.5. Off screen the
// distance is negative and clamps to 0.
float FlareFade(const glm::vec2& ndc, const glm::vec2& viewportPixels) {
    // The game shows the flare whenever the sun is on screen; the short ramp only keeps it from
    // popping as the source crosses the edge.
    constexpr float kRampPixels = 4.0f;
    const glm::vec2 fromEdge = (1.0f - glm::abs(ndc)) * viewportPixels * 0.5f;
    return std::clamp(std::min(fromEdge.x, fromEdge.y) / kRampPixels, 0.0f, 1.0f);
}

scene::Image GlowImage(int size) {
    return Paint(size, [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        // The linear factor brings alpha to 0 at the rim; the exponential alone would still leave
        // about 0.007 there and show a faint edge.
        return r >= 1.0f ? 0.0f : std::exp(-5.0f * r * r) * (1.0f - r);
    });
}

scene::Image RingImage(int size) {
    return Paint(size, [](float x, float y) {
        // Brightest at radius 0.85. At radius 1 d is 2.5 and alpha about 0.002, which rounds to 0,
        // so the ring is not cut off at the image's sides.
        const float d = (std::sqrt(x * x + y * y) - 0.85f) / 0.06f;
        return std::exp(-d * d);
    });
}

scene::Image StreakImage(int size) {
    // A ray along x: thin across, fading towards both tips.
    return Paint(size, [](float x, float y) {
        const float across = y / 0.12f;
        return std::exp(-across * across) * std::pow(std::max(1.0f - std::abs(x), 0.0f), 2.0f);
    });
}

scene::Image DiscImage(int size) {
    return Paint(size, [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        // The outer tenth of the radius softens the edge, while the body brightens outwards from
        // 0.6: at radius 0.95 alpha is 0.5 times 0.961, about 0.48.
        const float edge = std::clamp((1.0f - r) / 0.1f, 0.0f, 1.0f);
        return edge * (0.6f + 0.4f * r * r);
    });
}

}  // namespace render
