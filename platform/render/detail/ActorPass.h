// Draws skinned actors: the bind-pose mesh uploaded once per actor, the frame's bone matrices in a
// buffer texture that the vertex program blends.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/render/detail/DrawList.h"
#include "platform/render/detail/Frustum.h"
#include "platform/render/detail/GpuMesh.h"
#include "platform/render/detail/OcclusionBuffer.h"
#include "platform/render/detail/SurfaceShading.h"
#include "platform/render/detail/TextureCache.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace scene {
struct LibMaterial;
}

namespace render {

class ActorPass {
public:
    // Uploads the bone matrices of each listed actor for its current frame, but with `frustum`
    // those of actors wholly outside it and of those that `occlusion` hides; Draw skips those.
    void Prepare(const DrawList& list, const Frustum* frustum, const OcclusionBuffer* occlusion);
    void Draw(const DrawList& list, bool translucent, SurfaceShading& shading, TextureCache& textures,
              const glm::vec3& fogColor);

    // Actors skipped by the last Prepare.
    [[nodiscard]] std::size_t Hidden() const {
        return static_cast<std::size_t>(std::count(drawn_.begin(), drawn_.end(), 0));
    }

private:
    struct Entry {
        GpuMesh Gpu;
        std::weak_ptr<const void> Owner;  // the node it was made for: a new one may take its address
        const void* Data = nullptr;  // the mesh's vertex storage: changes when reloaded
        GlBuffer Bones;
        GlTexture BoneTexture;
        std::size_t BoneCapacity = 0;
        // Per bone, the reference-pose box of the vertices it moves (Min > Max: none).
        std::vector<scene::Bounds> BoneBoxes;
    };
    Entry& EntryFor(const scene::Actor& actor);
    // A box in world coordinates holding the posed mesh; false when the pose cannot be bounded.
    bool PosedBounds(const Entry& entry, const glm::mat4& world, scene::Bounds& out) const;

    std::unordered_map<const scene::Actor*, std::unique_ptr<Entry>> cache_;
    std::vector<glm::mat4> bones_;
    std::vector<char> drawn_;  // per listed actor, this frame
};

}  // namespace render
