#include "tools/datagen/MushroomMesh.h"

#include "tools/datagen/MeshBuilder.h"
#include "tools/datagen/ModelMaterials.h"

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace datagen {

namespace {

constexpr int kSegments = 20;
constexpr float kTwoPi = 6.2831853f;

struct Ring {
    float Radius = 0.0f;
    float Z = 0.0f;
};

// Profiles from the bottom up (the dome's from the rim over the top), so that turning them
// counter-clockwise about z gives outward faces.
constexpr std::array<Ring, 7> kStem{
    {{3.4f, 0.0f}, {2.9f, 1.0f}, {2.5f, 2.6f}, {2.3f, 5.0f}, {2.2f, 8.0f}, {2.3f, 11.0f}, {2.5f, 13.6f}}};
constexpr std::array<Ring, 3> kGills{{{2.5f, 13.6f}, {7.0f, 13.0f}, {10.9f, 12.0f}}};
constexpr std::array<Ring, 8> kDome{{{10.9f, 12.0f}, {11.3f, 13.2f}, {11.0f, 15.2f}, {10.0f, 17.6f},
                                     {8.3f, 20.0f}, {6.0f, 22.2f}, {3.2f, 23.5f}, {0.0f, kMushroomHeight}}};

// A surface of revolution through `profile`; `uv` maps (turn 0..1, profile index) to texture
// coordinates.
template <typename UvFn>
void AddLathe(MeshBuilder& mesh, const std::string& material, std::uint32_t smoothGroup, std::span<const Ring> profile,
              UvFn uv) {
    std::vector<float> rows;
    for (std::size_t i = 0; i < profile.size(); ++i) rows.push_back(static_cast<float>(i));
    mesh.AddGrid(material, smoothGroup, Steps(kSegments), rows, [&](float s, float t) {
        const Ring& ring = profile[static_cast<std::size_t>(t)];
        // The seam's two columns must meet exactly: s = 1 comes back to angle 0.
        const float angle = s >= 1.0f ? 0.0f : kTwoPi * s;
        const glm::vec3 p(ring.Radius * std::cos(angle), ring.Radius * std::sin(angle), ring.Z);
        return SurfacePoint{p, uv(s, static_cast<std::size_t>(t), p)};
    });
}

}  // namespace

Scene3ds BuildMushroom() {
    MeshBuilder mesh("Mushroom");
    const float stemTop = kStem.back().Z;
    AddLathe(mesh, materials::kStem, 1u, kStem,
             [stemTop](float s, std::size_t, const glm::vec3& p) { return glm::vec2(s, p.z / stemTop); });
    // Gills: v runs from the rim (0, the image's bottom) in to the stem.
    AddLathe(mesh, materials::kGills, 2u, kGills, [](float s, std::size_t i, const glm::vec3&) {
        return glm::vec2(s, 1.0f - static_cast<float>(i) / static_cast<float>(kGills.size() - 1));
    });
    // The cap's texture is the cap seen from above, laid straight down onto it.
    AddLathe(mesh, materials::kCap, 4u, kDome, [](float, std::size_t, const glm::vec3& p) {
        return glm::vec2(0.5f + p.x / (2.0f * kMushroomCapRadius), 0.5f + p.y / (2.0f * kMushroomCapRadius));
    });
    return SceneOf(mesh.Take());
}

}  // namespace datagen
