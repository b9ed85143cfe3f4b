/*
 * Draws skinned actors in two steps: Prepare poses each listed actor, tests whether it can be seen
 * and uploads its bone matrices, then Draw issues the triangles of either the opaque or the
 * translucent materials. Both reach the GPU copy through EntryFor, which uploads a mesh at first
 * sight and again when its storage changes. Prepare must run first and with the same list, since
 * Draw reads its verdicts by list index.
 */
#include "platform/render/detail/ActorPass.h"

#include "platform/render/detail/MeshPass.h"
#include "platform/scene/Actor.h"

#include <glm/gtc/type_ptr.hpp>

namespace render {

// An entry is reused only while its owner lives, the vertex storage is where it was and the group
// count matches. The owner check catches a new actor at a freed address, which the pointer key
// alone would take for the old one.
ActorPass::Entry& ActorPass::EntryFor(const scene::Actor& actor) {
    const void* data = actor.Mesh().Vertices.data();
    const auto found = cache_.find(&actor);
    if (found != cache_.end() && !found->second->Owner.expired() && found->second->Data == data &&
        found->second->Gpu.Groups.size() == actor.Mesh().FaceGroups.size()) {
        return *found->second;
    }
    // The buffers of actors that are gone go before a new upload: every new game brings a new
    // dinosaur, and the old one's mesh would otherwise stay uploaded for as long as the program
    // runs. The sweep may take a stale entry at this very address, so the slot is taken after it.
    std::erase_if(cache_, [](const auto& cached) { return cached.second->Owner.expired(); });
    std::unique_ptr<Entry>& slot = cache_[&actor];
    slot = std::make_unique<Entry>();
    slot->Owner = actor.Lifetime();
    slot->Gpu = UploadSkinnedMesh(actor.Mesh());
    slot->Data = data;
    slot->Bones = GlBuffer::Create();
    slot->BoneTexture = GlTexture::Create();
    // Each posed vertex is a weighted mean of its bones' moves of it, so it stays inside the
    // hull of the boxes its bones carry.
    for (const scene::SkinnedVertex& v : actor.Mesh().Vertices) {
        for (int k = 0; k < scene::kMaxBonesPerVertex; ++k) {
            // The first bone counts even at zero weight, so each vertex lands in at least one box.
            if (v.Weights[k] <= 0.0f && k > 0) continue;
            const std::size_t bone = v.Bones[k];
            if (bone >= slot->BoneBoxes.size()) {
                // Bones passed over by the growth get an empty box: if bone 5 comes when there are
                // two boxes, 2 to 4 stay at Min 1, Max -1 until a vertex claims them.
                slot->BoneBoxes.resize(bone + 1, {glm::vec3(1.0f), glm::vec3(-1.0f)});
            }
            scene::Bounds& box = slot->BoneBoxes[bone];
            if (box.Min.x > box.Max.x) {
                box = {v.Position, v.Position};
            } else {
                box.Min = glm::min(box.Min, v.Position);
                box.Max = glm::max(box.Max, v.Position);
            }
        }
    }
    return *slot;
}

// Carries the corners of each bone's box through that bone's matrix and takes the box around them
// all. It reads bones_, so it must run while that still holds this actor's pose. On false, Prepare
// skips the visibility tests and the actor is drawn.
bool ActorPass::PosedBounds(const Entry& entry, const glm::mat4& world, scene::Bounds& out) const {
    bool any = false;
    for (std::size_t bone = 0; bone < entry.BoneBoxes.size(); ++bone) {
        const scene::Bounds& box = entry.BoneBoxes[bone];
        if (box.Min.x > box.Max.x) continue;
        if (bone >= bones_.size()) return false;  // the shader reads past the pose: anything goes
        const glm::mat4 m = world * bones_[bone];
        for (int k = 0; k < 8; ++k) {
            const glm::vec3 p(m * glm::vec4(box.Corner(k), 1.0f));
            out.Min = any ? glm::min(out.Min, p) : p;
            out.Max = any ? glm::max(out.Max, p) : p;
            any = true;
        }
    }
    // Weights that sum to one only to rounding.
    const glm::vec3 slack = (out.Max - out.Min) * 1e-4f + 1e-3f;
    // A box 10 units wide grows by 0.002 on each side; the fixed part gives even a flat box some
    // thickness.
    out.Min -= slack;
    out.Max += slack;
    return any;
}

void ActorPass::Prepare(const DrawList& list, const Frustum* frustum, const OcclusionBuffer* occlusion) {
    drawn_.assign(list.Actors.size(), 1);
    for (std::size_t i = 0; i < list.Actors.size(); ++i) {
        const ActorInstance& instance = list.Actors[i];
        Entry& entry = EntryFor(*instance.Actor);
        instance.Actor->ComputeBoneMatrices(bones_, instance.FramePosition);
        if (bones_.empty()) bones_.emplace_back(1.0f);  // nothing loaded: the reference pose
        scene::Bounds box;
        if (frustum != nullptr && PosedBounds(entry, instance.World, box)) {
            const glm::vec3 centre = (box.Min + box.Max) * 0.5f;
            // The frustum test takes the sphere around the box: sides of 2, 2 and 1 give a
            // diagonal of 3 and a radius of 1.5. The box is already in world coordinates, hence
            // the identity matrix for the occlusion test.
            const bool hidden = !frustum->MayShow(centre, glm::length(box.Max - box.Min) * 0.5f) ||
                                (occlusion != nullptr && !occlusion->MayShow(glm::mat4(1.0f), box));
            if (hidden) {
                drawn_[i] = 0;
                continue;
            }
        }
        glBindBuffer(GL_TEXTURE_BUFFER, entry.Bones.Id());
        const auto bytes = static_cast<GLsizeiptr>(bones_.size() * sizeof(glm::mat4));
        // Storage only grows; a shorter pose overwrites the front and leaves the rest. An entry's
        // first upload takes this branch, as its capacity is 0 and bones_ holds at least one
        // matrix, and that is what attaches the buffer to its texture.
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
    for (std::size_t i = 0; i < list.Actors.size(); ++i) {
        if (i < drawn_.size() && drawn_[i] == 0) continue;
        const ActorInstance& instance = list.Actors[i];
        Entry& entry = EntryFor(*instance.Actor);
        bool bound = false;
        const auto& sourceGroups = instance.Actor->Mesh().FaceGroups;
        for (std::size_t g = 0; g < entry.Gpu.Groups.size() && g < sourceGroups.size(); ++g) {
            const GpuGroup& group = entry.Gpu.Groups[g];
            const scene::LibMaterial& material =
                MaterialNamed(instance.Actor->MaterialLibrary, sourceGroups[g].MaterialName);
            if (BlendStateOf(material.BlendingMode).Translucent != translucent || group.Count == 0) continue;
            // Bound at the first group this call draws, so an actor without one costs no state
            // changes. The bone unit must not stay active, or a later texture bind would land on
            // it.
            if (!bound) {
                glBindVertexArray(entry.Gpu.Vao.Id());
                glActiveTexture(GL_TEXTURE0 + kBoneUnit);
                glBindTexture(GL_TEXTURE_BUFFER, entry.BoneTexture.Id());
                glActiveTexture(GL_TEXTURE0 + kTextureUnit);
                bound = true;
            }
            (void)shading.Bind(material, true, textures, fogColor);
            // Set after Bind, because glUniform writes to the program in use at the call.
            glUniformMatrix4fv(shading.ModelLocation(), 1, GL_FALSE, glm::value_ptr(instance.World));
            // The offset is in bytes, four per index: a group starting at index 300 begins at byte
            // 1200.
            glDrawElements(GL_TRIANGLES, group.Count, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(group.First) * 4));
        }
    }
}

}  // namespace render
