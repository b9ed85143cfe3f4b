#include "tools/datagen/SkyImages.h"

#include "tools/datagen/Noise.h"
#include "tools/datagen/TexturePaint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace datagen::sky {

namespace {

struct FaceFrame {
    glm::vec3 Centre, Right, Up;
};

// As the sky box lays its faces out: seen from inside, each image upright and unmirrored.
constexpr std::array<FaceFrame, 5> kFrames{{
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {-1, 0, 0}, {0, 0, -1}},
}};

constexpr glm::vec3 kSunWorld{75000.0f, 70000.0f, 0.0f};
constexpr float kBoxTurnDegrees = 160.0f;

// Below this height of the unit view direction the sky is all fog; it covers the side images'
// bottom rows, which the sky box stretches down below the horizon.
constexpr float kFogTop = 0.006f;
// Where the haze has cleared.
constexpr float kHazeTop = 0.3f;

// The clouds lie on a plane one unit above the eye; kCloudCells noise cells per unit on it.
constexpr float kCloudCells = 1.6f;
constexpr int kCloudOctaves = 6;
constexpr glm::ivec2 kCloudPeriod{1024, 1024};  // far more than shows before the clouds fade
constexpr glm::vec2 kCloudShift{317.3f, 211.9f};
constexpr std::uint32_t kCloudSeed = 4101;
// About the angle across one texel, in radians; sets how fine a cloud detail can still show.
constexpr float kTexelAngle = 2.0f / static_cast<float>(kFaceSize);
constexpr int kSubSamples = 3;  // per side of a texel

// Cloud density in about [-1, 1] at q on the cloud plane, leaving out octaves finer than the
// plane's patch under one texel there (`footprint`, plane units), so the far clouds do not flicker.
float CloudDensity(glm::vec2 q, float footprint) {
    glm::vec2 p = q * kCloudCells + kCloudShift;
    glm::ivec2 period = kCloudPeriod;
    float cells = footprint * kCloudCells;  // cells of this octave under one texel
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int k = 0; k < kCloudOctaves; ++k) {
        const float keep = 1.0f - glm::smoothstep(0.25f, 0.6f, cells);
        sum += weight * keep * noise::Gradient(p, period, kCloudSeed + static_cast<std::uint32_t>(k) * 7919u);
        total += weight;
        weight *= 0.5f;
        p *= 2.0f;
        period *= 2;
        cells *= 2.0f;
    }
    return glm::clamp(sum / (total * 0.6f), -1.0f, 1.0f);
}

// Clear sky, brighter and paler towards the horizon and the sun.
glm::vec3 ClearSky(const glm::vec3& d, float sunCos) {
    const float h = std::max(d.y, 0.0f);
    glm::vec3 c = glm::mix(Rgb(0xbcd4e8), Rgb(0x3f78cc), std::pow(h, 0.55f));
    const float s = std::max(sunCos, 0.0f);
    c += Rgb(0xfff0c8) * (0.18f * std::pow(s, 6.0f) + 0.35f * std::pow(s, 60.0f) + 1.2f * std::pow(s, 1800.0f));
    return c;
}

// Mixes clouds over `clear`: lit from the sun's side, greyer where thick, fading with distance.
// None in the fog, where the plane lies too far out to sample.
glm::vec3 WithClouds(const glm::vec3& clear, const glm::vec3& d, const glm::vec3& sun) {
    if (d.y <= kFogTop) return clear;
    const glm::vec2 q = glm::vec2(d.x, d.z) / d.y;
    const float footprint = kTexelAngle / (d.y * d.y);
    const float density = CloudDensity(q, footprint);
    const float cover = glm::smoothstep(0.02f, 0.5f, density);
    if (cover <= 0.0f) return clear;

    // Denser towards the sun means this side is in the cloud's own shadow.
    const glm::vec2 toSun = glm::normalize(glm::vec2(sun.x, sun.z));
    const float ahead = CloudDensity(q + toSun * 0.06f, footprint);
    const float lit = glm::clamp(0.6f + 2.0f * (density - ahead), 0.0f, 1.0f);
    glm::vec3 cloud = glm::mix(Rgb(0xa7afbd), Rgb(0xfbfbf8), lit);
    cloud = glm::mix(cloud, Rgb(0x98a0ae), 0.45f * glm::smoothstep(0.45f, 1.0f, density));
    cloud += Rgb(0xfff2d0) * 0.45f * std::pow(std::max(glm::dot(d, sun), 0.0f), 24.0f);

    const float distance = glm::length(q);
    const float alpha = cover * std::exp(-distance / 7.0f);
    return glm::mix(clear, cloud, alpha);
}

}  // namespace

glm::vec3 SunDirection() {
    const float a = -kBoxTurnDegrees * std::numbers::pi_v<float> / 180.0f;
    const glm::vec3 w = glm::normalize(kSunWorld);
    // The box's frame is the world turned by TurnAngle about Y; turn the world back.
    return {w.x * std::cos(a) + w.z * std::sin(a), w.y, -w.x * std::sin(a) + w.z * std::cos(a)};
}

glm::vec3 SkyColour(const glm::vec3& direction) {
    const glm::vec3 d = glm::normalize(direction);
    const glm::vec3 sun = SunDirection();
    const glm::vec3 sky = WithClouds(ClearSky(d, glm::dot(d, sun)), d, sun);
    // A mix weight of exactly 0 gives exactly the fog colour.
    const float clear = glm::smoothstep(kFogTop, kHazeTop, d.y);
    return glm::mix(kFogColour, sky, std::pow(clear, 0.8f));
}

glm::vec3 FaceDirection(Face face, glm::vec2 p) {
    const FaceFrame& f = kFrames[static_cast<std::size_t>(face)];
    const float s = 2.0f * p.x - 1.0f;
    const float v = 1.0f - p.y;  // up the image
    const float t = face == Face::Top ? 2.0f * v - 1.0f : v;
    return f.Centre + s * f.Right + t * f.Up;
}

scene::Image PaintFace(Face face) {
    return Paint(kFaceSize, [face](glm::vec2 p) {
        constexpr float step = 1.0f / (kSubSamples * kFaceSize);
        glm::vec3 sum(0.0f);
        for (int j = 0; j < kSubSamples; ++j) {
            for (int i = 0; i < kSubSamples; ++i) {
                const glm::vec2 offset(static_cast<float>(i) - (kSubSamples - 1) * 0.5f,
                                       static_cast<float>(j) - (kSubSamples - 1) * 0.5f);
                sum += SkyColour(FaceDirection(face, p + offset * step));
            }
        }
        return Opaque(sum / static_cast<float>(kSubSamples * kSubSamples));
    });
}

}  // namespace datagen::sky
