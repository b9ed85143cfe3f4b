// Draws the frame's free-form meshes instanced: the opaque instances of all meshes near to far, one
// draw per run of the same mesh in that order (and per material); the translucent ones one draw per
// mesh and material. Geometry is uploaded on first sight and kept, keyed by the FreeForm's address.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/render/detail/ClosedMesh.h"
#include "platform/render/detail/DrawList.h"
#include "platform/render/detail/Frustum.h"
#include "platform/render/detail/GpuMesh.h"
#include "platform/render/detail/OcclusionBuffer.h"
#include "platform/render/detail/SurfaceShading.h"
#include "platform/render/detail/TextureCache.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace scene {
class MaterialLibrary;
struct LibMaterial;
}  // namespace scene

namespace render {

class MeshPass {
public:
    // Sorts the list's instances by mesh, drops those outside `frustum`, resolves materials and
    // uploads this frame's instance matrices. Instances of meshes with translucent materials go
    // far to near from `eye`. With `occlusion`, the solid boxes of the opaque meshes in view are
    // drawn into it first and the instances they hide are dropped too.
    // With `cullBacks`, the back faces of closed opaque meshes wound outwards are skipped in frames
    // where the eye stands outside every instance's box and above its open rim.
    // With `interleave`, the opaque pass goes near to far over the instances of all meshes;
    // without, mesh by mesh (all instances of one mesh in one draw) from the nearest instance out.
    void Prepare(const DrawList& list, const Frustum& frustum, const glm::vec3& eye, OcclusionBuffer* occlusion,
                 bool cullBacks, bool interleave);
    // The opaque (and alpha-tested) faces, or the translucent ones.
    void Draw(bool translucent, SurfaceShading& shading, TextureCache& textures, const glm::vec3& fogColor);

    [[nodiscard]] std::size_t CachedMeshes() const { return cache_.size(); }
    // Instances dropped by the occlusion test in the last Prepare.
    [[nodiscard]] std::size_t Hidden() const { return hidden_; }
    // Instanced draws of opaque runs in the last Prepare (before splitting by material).
    [[nodiscard]] std::size_t OpaqueRuns() const { return runs_.size(); }
    // Meshes drawn without their back faces in the last Prepare.
    [[nodiscard]] std::size_t BackCulled() const {
        return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [](const Entry* e) { return e->CullBacks; }));
    }

private:
    struct Entry {
        GpuMesh Gpu;
        std::weak_ptr<const void> Owner;  // the node it was made for: a new one may take its address
        const void* Data = nullptr;  // the first object's vertex storage: changes when reloaded
        const scene::FreeForm* Mesh = nullptr;
        std::size_t Objects = 0;
        Sphere Bounds;
        scene::Bounds Box;
        bool SolidChecked = false;  // SolidBox tested against the triangles
        bool SolidInside = false;
        Closure Shape;  // worked out with the upload
        bool CullBacks = false;  // this frame
        bool Seen = false;  // has an instance this frame (maybe culled)
        std::vector<const scene::LibMaterial*> Materials;  // per group, this frame
        bool Translucent = false;
        float Nearest = 0.0f;  // squared distance of the nearest instance from the eye
        std::vector<glm::mat4> Models;
        std::vector<glm::mat4> Sorted;
        std::vector<std::pair<float, std::uint32_t>> Order;
        std::size_t InstanceOffset = 0;  // the first instance the VAO's matrix attributes point at
    };
    // Consecutive instances of one mesh in the opaque pass's order.
    struct Run {
        Entry* Mesh = nullptr;
        std::size_t First = 0;
        std::size_t Count = 0;
    };
    // Opaque instances of all meshes by distance; ties keep the meshes' order of first appearance.
    struct Ranked {
        float Distance = 0.0f;
        std::uint32_t Mesh = 0;  // index into active_
        std::uint32_t Instance = 0;  // index into the mesh's Sorted
        bool operator<(const Ranked& o) const {
            if (Distance != o.Distance) return Distance < o.Distance;
            return Mesh != o.Mesh ? Mesh < o.Mesh : Instance < o.Instance;
        }
    };
    Entry& EntryFor(const scene::FreeForm& mesh);
    // The steps of Prepare: the instances in the view, grouped by mesh; each mesh's instances in
    // drawing order, uploaded; the opaque draws (runs of one mesh) in order.
    void CollectVisible(const DrawList& list, const Frustum& frustum);
    void SortInstances(const glm::vec3& eye, bool cullBacks);
    void OrderRuns(bool interleave);
    // Draws the solid boxes of the meshes in view, then drops the instances they hide.
    void Occlude(OcclusionBuffer& occlusion);
    // Whether no back face of the entry's instances can show to `eye` this frame.
    [[nodiscard]] static bool BacksHidden(const Entry& entry, const glm::vec3& eye);

    std::unordered_map<const scene::FreeForm*, std::unique_ptr<Entry>> cache_;
    std::vector<Entry*> active_;
    std::vector<Run> runs_;
    std::vector<Ranked> ranked_;
    // Points the VAO's instance matrices at `first` (the VAO must be bound).
    static void PointInstances(Entry& entry, std::size_t first);
    void DrawGroups(Entry& entry, bool translucent, std::size_t first, std::size_t count, SurfaceShading& shading,
                    TextureCache& textures, const glm::vec3& fogColor, bool& culling);
    std::size_t hidden_ = 0;
    // World boxes of this frame's joining solids: footprint (whole mesh) and solid box.
    struct Joint {
        scene::Bounds Foot;
        scene::Bounds Solid;
    };
    std::vector<Joint> joints_;
    // Adds one solid per row of joining solids side by side along world X (axis 0) or Z (axis 2).
    void AddRows(OcclusionBuffer& occlusion, int axis);
};

// The material a mesh names, or a default one when its library lacks the name.
[[nodiscard]] const scene::LibMaterial& MaterialNamed(const scene::MaterialLibrary* library, std::string_view name);

}  // namespace render
