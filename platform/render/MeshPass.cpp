/*
 * Draws static meshes instanced: Prepare culls and sorts the frame's instances into one cached
 * Entry per mesh, and Draw then issues one instanced call per material group. Prepare must come
 * first, because Draw reads the materials, the instance counts and the two mesh orders it leaves
 * behind. A mesh with both opaque and translucent groups takes part in both Draw calls, with the
 * same instance order in each.
 */
#include "platform/render/MeshPass.h"

#include "platform/scene/FreeForm.h"
#include "platform/scene/MaterialLibrary.h"

#include <algorithm>

namespace render {

namespace {

const void* FirstVertices(const scene::FreeForm& mesh) {
    return mesh.MeshObjects.empty() ? nullptr : static_cast<const void*>(mesh.MeshObjects.front().Vertices.data());
}

std::size_t GroupCount(const scene::FreeForm& mesh) {
    std::size_t n = 0;
    for (const scene::MeshObject& object : mesh.MeshObjects) n += object.FaceGroups.size();
    return n;
}

}  // namespace

// Never fails: without a library, or for an unknown name, it returns a default material. That one
// is static, so callers may keep a pointer to it, as Prepare does.
const scene::LibMaterial& MaterialNamed(const scene::MaterialLibrary* library, std::string_view name) {
    static const scene::LibMaterial fallback;
    const scene::LibMaterial* found = library != nullptr ? library->Find(name) : nullptr;
    return found != nullptr ? *found : fallback;
}

// The address of the first object's vertices, the object count and the total group count together
// tell whether the cached upload still fits the mesh. A mismatch in one of them replaces the whole
// Entry.
MeshPass::Entry& MeshPass::EntryFor(const scene::FreeForm& mesh) {
    std::unique_ptr<Entry>& slot = cache_[&mesh];
    if (!slot || slot->Data != FirstVertices(mesh) || slot->Objects != mesh.MeshObjects.size() ||
        slot->Gpu.Groups.size() != GroupCount(mesh)) {
        slot = std::make_unique<Entry>();
        slot->Gpu = UploadMesh(mesh.MeshObjects);
        slot->Data = FirstVertices(mesh);
        slot->Objects = mesh.MeshObjects.size();
        slot->Materials.resize(slot->Gpu.Groups.size());
        const scene::Bounds box = scene::BoundsOf(mesh.MeshObjects);
        // The sphere around the box: its middle and half its diagonal. A box from (0,0,0) to
        // (2,4,4) has a diagonal of 6, so centre (1,2,2) and radius 3.
        slot->Bounds = {(box.Min + box.Max) * 0.5f, glm::length(box.Max - box.Min) * 0.5f};
    }
    return *slot;
}

void MeshPass::Prepare(const DrawList& list, const Frustum& frustum, const glm::vec3& eye) {
    // Resets just the entries used last frame. This has to precede the EntryFor calls below, which
    // may destroy an entry that active_ still points to.
    for (Entry* entry : active_) {
        entry->Models.clear();
        entry->Seen = false;
    }
    active_.clear();
    for (const MeshInstance& instance : list.Meshes) {
        Entry& entry = EntryFor(*instance.Mesh);
        const glm::mat4& w = instance.World;
        // The longest axis of the matrix, so the sphere still covers an unevenly scaled mesh:
        // scales 1, 2 and 3 turn radius 2 into 6.
        const float scale = std::max({glm::length(glm::vec3(w[0])), glm::length(glm::vec3(w[1])), glm::length(glm::vec3(w[2]))});
        if (!frustum.MayShow(glm::vec3(w * glm::vec4(entry.Bounds.Centre, 1.0f)), entry.Bounds.Radius * scale)) continue;
        if (!entry.Seen) {
            entry.Seen = true;
            active_.push_back(&entry);
            entry.Translucent = false;
            // g counts groups across all objects in file order, and Draw uses the same index for
            // Gpu.Groups, so both lists must keep that order.
            std::size_t g = 0;
            for (const scene::MeshObject& object : instance.Mesh->MeshObjects) {
                for (const scene::FaceGroup& group : object.FaceGroups) {
                    entry.Materials[g] = &MaterialNamed(instance.Mesh->MaterialLibrary, group.MaterialName);
                    // One translucent group is enough to sort the whole mesh far to near, its
                    // opaque groups included.
                    entry.Translucent |= BlendStateOf(entry.Materials[g]->BlendingMode).Translucent;
                    ++g;
                }
            }
        }
        entry.Models.push_back(instance.World);
    }
    for (Entry* entry : active_) {
        // Opaque meshes near to far, so the depth test spares the shading of what lies behind;
        // translucent ones far to near, so that they blend in order.
        const float sign = entry->Translucent ? -1.0f : 1.0f;
        entry->Order.clear();
        for (std::size_t i = 0; i < entry->Models.size(); ++i) {
            const glm::vec3 d = glm::vec3(entry->Models[i][3]) - eye;
            // Squared distance from the eye to the instance's origin. For distances 5 and 2 the
            // opaque keys are 25 and 4, which puts the second first; the translucent keys -25 and
            // -4 put the first first. Equal keys fall back to the index.
            entry->Order.emplace_back(sign * glm::dot(d, d), static_cast<std::uint32_t>(i));
        }
        std::sort(entry->Order.begin(), entry->Order.end());
        // Order is never empty here, as an entry joins active_ only together with its first
        // visible instance. Negating the last translucent key gives back the positive squared
        // distance.
        entry->Nearest = entry->Translucent ? -entry->Order.back().first : entry->Order.front().first;
        entry->Sorted.clear();
        for (const auto& [key, index] : entry->Order) entry->Sorted.push_back(entry->Models[index]);
        UploadInstances(entry->Gpu, entry->Sorted);
    }
    // The opaque passes also go mesh by mesh from the nearest instance out; the translucent
    // ones keep the meshes' order of first appearance.
    opaqueOrder_.assign(active_.begin(), active_.end());
    std::sort(opaqueOrder_.begin(), opaqueOrder_.end(),
              [](const Entry* a, const Entry* b) { return a->Nearest < b->Nearest; });
}

void MeshPass::Draw(bool translucent, SurfaceShading& shading, TextureCache& textures, const glm::vec3& fogColor) {
    for (Entry* entry : translucent ? active_ : opaqueOrder_) {
        bool bound = false;
        for (std::size_t g = 0; g < entry->Gpu.Groups.size(); ++g) {
            const scene::LibMaterial& material = *entry->Materials[g];
            if (BlendStateOf(material.BlendingMode).Translucent != translucent) continue;
            const GpuGroup& group = entry->Gpu.Groups[g];
            if (group.Count == 0) continue;
            if (!bound) {
                glBindVertexArray(entry->Gpu.Vao.Id());
                bound = true;
            }
            (void)shading.Bind(material, false, textures, fogColor);
            glDrawElementsInstanced(GL_TRIANGLES, group.Count, GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(static_cast<std::size_t>(group.First) * 4),
                                    static_cast<GLsizei>(entry->Models.size()));
        }
    }
}

}  // namespace render
