// GLSL sources of the mesh programs, assembled per variant so that each program does only what
// its materials need (llvmpipe runs every branch it is given).
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/scene/Material.h"

#include <string>

namespace render {

inline constexpr int kMaxLights = 8;

// Binding point of the per-frame uniform block shared by every mesh program.
inline constexpr unsigned kFrameBlockBinding = 0;

struct MeshVariant {
    bool Textured = false;
    scene::TexMode TextureMode = scene::TexMode::Modulate;
    bool AlphaTest = false;  // the program may drop fragments
    bool Skinned = false;    // bones from a buffer texture instead of per-instance matrices
    bool FragmentFog = false;  // fog per fragment instead of per vertex (for comparing)
    bool Clip = false;  // writes the distance above the clip plane

    friend bool operator==(const MeshVariant&, const MeshVariant&) = default;
};

// A dense index for the variant, below kMeshVariantCount.
[[nodiscard]] int IndexOf(const MeshVariant& variant);
inline constexpr int kMeshVariantCount = 2 * 5 * 2 * 2 * 2 * 2;

[[nodiscard]] std::string MeshVertexSource(const MeshVariant& variant);
[[nodiscard]] std::string MeshFragmentSource(const MeshVariant& variant);

}  // namespace render
