// Draws skinned actors: the bind-pose mesh uploaded once per actor, the frame's bone matrices in a
// buffer texture that the vertex program blends.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/SurfaceShading.h"
#include "platform/render/TextureCache.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace scene {
struct LibMaterial;
}

namespace render {

class ActorPass {
public:
    // Uploads each listed actor's bone matrices for its current frame.
    void Prepare(const DrawList& list);
    void Draw(const DrawList& list, bool translucent, SurfaceShading& shading, TextureCache& textures,
              const glm::vec3& fogColor);

private:
    struct Entry {
        GpuMesh Gpu;
        const void* Data = nullptr;  // the mesh's vertex storage: changes when reloaded
        GlBuffer Bones;
        GlTexture BoneTexture;
        std::size_t BoneCapacity = 0;
    };
    Entry& EntryFor(const scene::Actor& actor);

    std::unordered_map<const scene::Actor*, std::unique_ptr<Entry>> cache_;
    std::vector<glm::mat4> bones_;
};

}  // namespace render
