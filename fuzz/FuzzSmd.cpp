// The input is a mesh SMD, optionally followed by a line "@@" and an animation SMD. The actor loads
// the mesh into a material library (every texture a mesh names is there, as a 1 x 1 PNG), adds the
// animation's frames and plays both, computing the bone matrices as a frame would be drawn.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzDir.h"
#include "platform/scene/Actor.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/SmdReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kSplit = "\n@@\n";

constexpr std::array<std::uint8_t, 70> kTexture{
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
    0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x38, 0xD0, 0xE0, 0xF0, 0x1F, 0x00, 0x06, 0x04, 0x02, 0x80,
    0x5A, 0x5C, 0xF6, 0x06, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// What SkinnedMesh promises of every loaded vertex and face.
void CheckMesh(const scene::Actor& actor) {
    const scene::SkinnedMesh& mesh = actor.Mesh();
    for (const scene::SkinnedVertex& v : mesh.Vertices) {
        float sum = 0.0f;
        for (int k = 0; k < scene::kMaxBonesPerVertex; ++k) {
            const float w = v.Weights[k];
            fuzz::Require(std::isfinite(w) && w >= 0.0f, "weights are finite and not negative");
            fuzz::Require(k == 0 || w <= v.Weights[k - 1], "the strongest weight comes first");
            fuzz::Require(v.Bones[k] < actor.Skeleton().BoneCount(), "a vertex names bones of the skeleton");
            sum += w;
        }
        fuzz::Require(std::abs(sum - 1.0f) < 1e-5f, "weights sum to 1");
    }
    for (const scene::FaceGroup& group : mesh.FaceGroups) {
        fuzz::Require(group.Indices.size() % 3 == 0, "faces are triangles");
        for (const std::uint32_t i : group.Indices) {
            fuzz::Require(i < mesh.Vertices.size(), "faces use loaded vertices");
        }
    }
}

// A few frames of each moving mode over the current animation, so that odd skeletons reach the
// sampler.
void Play(scene::Actor& actor) {
    std::vector<glm::mat4> matrices;
    using enum scene::AnimationMode;
    for (const scene::AnimationMode mode : {aamLoop, aamPlayOnce, aamBounceForward, aamLoopBackward}) {
        actor.AnimationMode = mode;
        for (const double seconds : {0.0, 0.07, 0.5, 3.0}) {
            actor.DoProgress(seconds);
            (void)actor.CurrentFrame();
            actor.ComputeBoneMatrices(matrices);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(input.find(kSplit), input.size());
    const std::string_view meshText = input.substr(0, split);

    std::vector<std::string> textures;
    try {
        const scene::SmdFile file = scene::ReadSmd(meshText, "mesh.smd", scene::SmdContent::MeshAndSkeleton);
        for (const scene::FaceGroup& group : file.Mesh.FaceGroups) {
            if (!fuzz::StaysInside(group.MaterialName)) return 0;
            textures.push_back(group.MaterialName);
        }
    } catch (const scene::LoadError&) {
        return 0;  // the actor would stop at the same place
    }

    const fuzz::InScratchDir scratch;
    for (const std::string& name : textures) {
        if (fuzz::Writable(name)) fuzz::WriteFile(name, kTexture);
    }
    fuzz::WriteFile("mesh.smd", fuzz::Bytes(data, split));
    const bool animated = split < size;
    if (animated) fuzz::WriteFile("anim.smd", fuzz::Bytes(data, size).subspan(split + kSplit.size()));

    scene::MaterialLibrary library;
    scene::Actor actor;
    actor.MaterialLibrary = &library;
    try {
        actor.LoadFromFile("mesh.smd");
    } catch (const scene::LoadError&) {
        return 0;
    }
    CheckMesh(actor);
    if (animated) {
        try {
            actor.AddDataFromFile("anim.smd");
            actor.SwitchToAnimation(&actor.Animations[actor.Animations.Count() - 1]);
        } catch (const scene::LoadError&) {
        }
    }
    Play(actor);
    return 0;
}
