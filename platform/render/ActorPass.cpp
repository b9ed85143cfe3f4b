/*
 * Keeps one GPU copy of the mesh per actor, keyed by the actor's address, and draws it group by
 * group. Prepare has to run before Draw in a frame, since it fills the bone buffers that Draw
 * merely binds. Both reach the copy through EntryFor, which uploads on first use and again when
 * the vertex storage or the group count changes. One Draw call handles either the opaque or the
 * translucent groups and skips the others.
 */
#include "platform/render/ActorPass.h"

#include "platform/render/MeshPass.h"
#include "platform/scene/Actor.h"

#include <glm/gtc/type_ptr.hpp>

namespace render {

// A rebuilt Entry starts with BoneCapacity 0, so the next Prepare allocates its bone buffer anew.
ActorPass::Entry& ActorPass::EntryFor(const scene::Actor& actor) {
    std::unique_ptr<Entry>& slot = cache_[&actor];
    const void* data = actor.Mesh().Vertices.data();
    if (!slot || slot->Data != data || slot->Gpu.Groups.size() != actor.Mesh().FaceGroups.size()) {
        slot = std::make_unique<Entry>();
        slot->Gpu = UploadSkinnedMesh(actor.Mesh());
        slot->Data = data;
        slot->Bones = GlBuffer::Create();
        slot->BoneTexture = GlTexture::Create();
    }
    return *slot;
}

void ActorPass::Prepare(const DrawList& list) {
    for (const ActorInstance& instance : list.Actors) {
        Entry& entry = EntryFor(*instance.Actor);
        instance.Actor->ComputeBoneMatrices(bones_);
        if (bones_.empty()) bones_.emplace_back(1.0f);  // nothing loaded: the reference pose
        glBindBuffer(GL_TEXTURE_BUFFER, entry.Bones.Id());
        const auto bytes = static_cast<GLsizeiptr>(bones_.size() * sizeof(glm::mat4));
        // BoneCapacity counts matrices, not bytes. It starts at 0, so the first upload takes this
        // branch and ties the texture to the buffer. A matrix is 64 bytes, or four RGBA32F texels:
        // 30 bones take 1920 bytes. A later pose with no more bones reuses the storage.
        if (bones_.size() > entry.BoneCapacity) {
            glBufferData(GL_TEXTURE_BUFFER, bytes, bones_.data(), GL_STREAM_DRAW);
            entry.BoneCapacity = bones_.size();
            glBindTexture(GL_TEXTURE_BUFFER, entry.BoneTexture.Id());
            glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, entry.Bones.Id());
        } else {
            glBufferSubData(GL_TEXTURE_BUFFER, 0, bytes, bones_.data());
        }
    }
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
}

void ActorPass::Draw(const DrawList& list, bool translucent, SurfaceShading& shading, TextureCache& textures,
                     const glm::vec3& fogColor) {
    for (const ActorInstance& instance : list.Actors) {
        Entry& entry = EntryFor(*instance.Actor);
        bool bound = false;
        const auto& sourceGroups = instance.Actor->Mesh().FaceGroups;
        for (std::size_t g = 0; g < entry.Gpu.Groups.size() && g < sourceGroups.size(); ++g) {
            const GpuGroup& group = entry.Gpu.Groups[g];
            const scene::LibMaterial& material =
                MaterialNamed(instance.Actor->MaterialLibrary, sourceGroups[g].MaterialName);
            if (BlendStateOf(material.BlendingMode).Translucent != translucent || group.Count == 0) continue;
            // Bound at the first group that is really drawn, so an actor with nothing in this pass
            // costs no GL calls. Ending on kTextureUnit keeps later 2D binds off the bone unit.
            if (!bound) {
                glBindVertexArray(entry.Gpu.Vao.Id());
                glActiveTexture(GL_TEXTURE0 + kBoneUnit);
                glBindTexture(GL_TEXTURE_BUFFER, entry.BoneTexture.Id());
                glActiveTexture(GL_TEXTURE0 + kTextureUnit);
                bound = true;
            }
            (void)shading.Bind(material, true, textures, fogColor);
            glUniformMatrix4fv(shading.ModelLocation(), 1, GL_FALSE, glm::value_ptr(instance.World));
            // First counts indices and GL wants bytes: First 300 becomes offset 1200.
            glDrawElements(GL_TRIANGLES, group.Count, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(group.First) * 4));
        }
    }
}

}  // namespace render
