// The shapes of a lens flare, drawn from its Seed by a small deterministic generator, and the
// textures they are painted with (made at start, no files).
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/scene/Image.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>

namespace scene {
class LensFlare;
}

namespace render {

inline constexpr int kMaxFlareStreaks = 16;
inline constexpr int kMaxFlareSecondaries = 32;

struct FlareSecondary {
    float Along = 0.0f;   // 0 at the source, 1 at the screen centre, 2 mirrored beyond it
    float Radius = 0.0f;  // pixels
    glm::vec4 Colour{0.0f};
    bool Ring = false;    // a hollow circle instead of a disc
};

struct FlareLayout {
    float GlowRadius = 0.0f;
    glm::vec4 GlowColour{0.0f};
    float RingRadius = 0.0f;
    glm::vec4 RingColour{0.0f};
    int StreakCount = 0;
    std::array<float, kMaxFlareStreaks> StreakAngles{};  // degrees
    float StreakLength = 0.0f;  // pixels from the centre to a ray's tip
    float StreakWidth = 0.0f;
    glm::vec4 StreakColour{0.0f};
    int SecondaryCount = 0;
    std::array<FlareSecondary, kMaxFlareSecondaries> Secondaries{};
};

// The same flare settings always give the same layout; counts are capped at the maxima above.
[[nodiscard]] FlareLayout LayoutOf(const scene::LensFlare& flare);

// Brightness of a flare whose source projects to `ndc` (-1..1 on screen) in a viewport of that
// many pixels: 1 on screen, falling to 0 over the last few pixels before the edge, 0 off screen.
[[nodiscard]] float FlareFade(const glm::vec2& ndc, const glm::vec2& viewportPixels);

// Square white images whose alpha carries the shape.
[[nodiscard]] scene::Image GlowImage(int size);
[[nodiscard]] scene::Image RingImage(int size);
[[nodiscard]] scene::Image StreakImage(int size);
[[nodiscard]] scene::Image DiscImage(int size);

}  // namespace render
