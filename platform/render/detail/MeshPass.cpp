/*
 * Draws a frame's static meshes with instancing, in two steps. Prepare groups the visible
 * instances by mesh, can drop those hidden behind solid boxes, sorts and uploads their matrices
 * and lays out the opaque runs; Draw then paints either the opaque or the translucent faces from
 * that state. Geometry is cached in one entry per mesh, which also carries the frame's lists, and
 * active_ names the entries with something to draw. Prepare must come first, and the meshes and
 * materials it points at must outlive the drawing.
 */
#include "platform/render/detail/MeshPass.h"

#include "platform/render/detail/SolidBox.h"

#include "platform/scene/FreeForm.h"
#include "platform/scene/MaterialLibrary.h"

#include <algorithm>

namespace render {

namespace {

// Serves as a cheap identity for the geometry: it changes when the first object's vertex storage
// moves, not when vertices are edited in place.
const void* FirstVertices(const scene::FreeForm& mesh) {
    return mesh.MeshObjects.empty() ? nullptr : static_cast<const void*>(mesh.MeshObjects.front().Vertices.data());
}

std::size_t GroupCount(const scene::FreeForm& mesh) {
    std::size_t n = 0;
    for (const scene::MeshObject& object : mesh.MeshObjects) n += object.FaceGroups.size();
    return n;
}

}  // namespace

// The result refers into the library or to one shared default, so it can be used without a null
// test. Callers that keep its address depend on the library keeping the material.
const scene::LibMaterial& MaterialNamed(const scene::MaterialLibrary* library, std::string_view name) {
    static const scene::LibMaterial fallback;
    const scene::LibMaterial* found = library != nullptr ? library->Find(name) : nullptr;
    return found != nullptr ? *found : fallback;
}

// Returns the cached entry, or uploads the mesh anew when its storage or its object or group count
// has changed. The expired owner catches a new mesh at the address of a dead one. Entries are held
// by pointer so that their addresses survive growth of the cache, but a rebuild destroys the old
// entry, which is why CollectVisible empties active_ first.
MeshPass::Entry& MeshPass::EntryFor(const scene::FreeForm& mesh) {
    std::unique_ptr<Entry>& slot = cache_[&mesh];
    if (!slot || slot->Owner.expired() || slot->Data != FirstVertices(mesh) ||
        slot->Objects != mesh.MeshObjects.size() || slot->Gpu.Groups.size() != GroupCount(mesh)) {
        slot = std::make_unique<Entry>();
        slot->Owner = mesh.Lifetime();
        slot->Gpu = UploadMesh(mesh.MeshObjects);
        slot->Data = FirstVertices(mesh);
        slot->Objects = mesh.MeshObjects.size();
        slot->Materials.resize(slot->Gpu.Groups.size());
        const scene::Bounds box = scene::BoundsOf(mesh.MeshObjects);
        // The sphere goes round the box: corners (0, 0, 0) and (2, 4, 4) give the centre (1, 2, 2)
        // and half the diagonal, 3, as radius.
        slot->Bounds = {(box.Min + box.Max) * 0.5f, glm::length(box.Max - box.Min) * 0.5f};
        slot->Box = box;
        slot->Shape = ClosureOf(mesh.MeshObjects);
    }
    return *slot;
}

namespace {

// Opaque through and through: no blending and no alpha test on any of its faces.
bool Solid(const std::vector<const scene::LibMaterial*>& materials) {
    return std::all_of(materials.begin(), materials.end(), [](const scene::LibMaterial* m) {
        const BlendState state = BlendStateOf(m->BlendingMode);
        return !state.Translucent && state.AlphaRef == 0.0f;
    });
}

// The world box of `box` under `model`; false unless the model keeps the axes (turns by quarters).
bool AxisBox(const glm::mat4& model, const scene::Bounds& box, scene::Bounds& out) {
    // Each axis must map onto a single world axis, judged relative to its length so that scale
    // does not matter. A quarter turn about Y passes, a turn by 45 degrees leaves two components
    // and fails, and an axis scaled to zero fails too.
    for (int c = 0; c < 3; ++c) {
        int nonZero = 0;
        for (int r = 0; r < 3; ++r) nonZero += std::abs(model[c][r]) > 1e-5f * glm::length(glm::vec3(model[c])) ? 1 : 0;
        if (nonZero != 1) return false;
    }
    // A turn or mirroring can swap the corners' coordinates, so the minimum and maximum are taken
    // again.
    const glm::vec3 a(model * glm::vec4(box.Min, 1.0f));
    const glm::vec3 b(model * glm::vec4(box.Max, 1.0f));
    out = {glm::min(a, b), glm::max(a, b)};
    return true;
}

// In world units: 10.0 and 10.4 count as touching, 10.0 and 10.5 do not.
bool Near(float a, float b) { return std::abs(a - b) < 0.5f; }

}  // namespace

// Sorts the boxes so that neighbours in a row follow each other, then joins each stretch of
// touching footprints into one solid. Boxes standing alone are skipped, as Occlude has already
// added them. The sort reorders joints_ for this axis only, so each call sorts afresh.
void MeshPass::AddRows(OcclusionBuffer& occlusion, int axis) {
    const int across = 2 - axis;  // Z for rows along X, X for rows along Z
    std::sort(joints_.begin(), joints_.end(), [&](const Joint& p, const Joint& q) {
        if (p.Foot.Min[across] != q.Foot.Min[across]) return p.Foot.Min[across] < q.Foot.Min[across];
        return p.Foot.Min[axis] < q.Foot.Min[axis];
    });
    for (std::size_t first = 0; first < joints_.size();) {
        scene::Bounds solid = joints_[first].Solid;
        std::size_t last = first;
        while (last + 1 < joints_.size()) {
            const Joint& a = joints_[last];
            const Joint& b = joints_[last + 1];
            if (!Near(a.Foot.Min[across], b.Foot.Min[across]) || !Near(a.Foot.Max[across], b.Foot.Max[across]) ||
                !Near(a.Foot.Max[axis], b.Foot.Min[axis])) {
                break;
            }
            // Keeps only the height and depth that all the joined solids share: heights 0..5 and
            // 1..4 give 1..4.
            solid.Min = glm::max(solid.Min, b.Solid.Min);
            solid.Max = glm::min(solid.Max, b.Solid.Max);
            // Along the row the solids are bridged, not intersected: 1..9 and 11..19 become 1..19.
            solid.Max[axis] = b.Solid.Max[axis];
            ++last;
        }
        // The loop has pushed the start up to the last box's, so the first one's is put back.
        solid.Min[axis] = joints_[first].Solid.Min[axis];
        // Heights with nothing in common leave the minimum above the maximum, and no solid is
        // added.
        if (last > first && solid.Min.y < solid.Max.y) occlusion.AddJoinedSolid(solid);
        first = last + 1;
    }
}

// Enters all solids before testing any instance, so the order of the meshes does not decide what
// can hide what. Then it removes the hidden instances from each entry's Models and counts them in
// hidden_.
void MeshPass::Occlude(OcclusionBuffer& occlusion) {
    joints_.clear();
    for (Entry* entry : active_) {
        const scene::FreeForm& mesh = *entry->Mesh;
        if (!mesh.SolidBox) continue;
        // The result is kept in the entry, so the triangles are tested once until EntryFor
        // rebuilds it.
        if (!entry->SolidChecked) {
            entry->SolidChecked = true;
            entry->SolidInside = BoxInsideMesh(mesh.MeshObjects, *mesh.SolidBox);
        }
        if (!entry->SolidInside || !Solid(entry->Materials)) continue;
        for (const glm::mat4& model : entry->Models) {
            occlusion.AddSolid(model, *mesh.SolidBox);
            Joint joint;
            // Foot is the whole mesh's box and finds the neighbours; Solid is the smaller part
            // that really blocks the view.
            if (mesh.SolidJoins && AxisBox(model, entry->Box, joint.Foot) && AxisBox(model, *mesh.SolidBox, joint.Solid)) {
                joints_.push_back(joint);
            }
        }
    }
    AddRows(occlusion, 0);
    AddRows(occlusion, 2);
    // Entries left without instances must leave active_, because SortInstances takes the front and
    // back of each entry's order. The index stays put after an erase, since the next entry has
    // moved into its place.
    for (std::size_t i = 0; i < active_.size();) {
        Entry& entry = *active_[i];
        const auto end = std::remove_if(entry.Models.begin(), entry.Models.end(),
                                        [&](const glm::mat4& model) { return !occlusion.MayShow(model, entry.Box); });
        hidden_ += static_cast<std::size_t>(entry.Models.end() - end);
        entry.Models.erase(end, entry.Models.end());
        if (entry.Models.empty()) {
            entry.Seen = false;
            active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Culling is switched for a whole mesh, so a single instance that might show a back face refuses
// it for all. The eye is brought into mesh coordinates, where the rim and the box are stored.
bool MeshPass::BacksHidden(const Entry& entry, const glm::vec3& eye) {
    if (!entry.Shape.Closed || !entry.Shape.Outward || !Solid(entry.Materials)) return false;
    for (const glm::mat4& model : entry.Models) {
        if (glm::determinant(glm::mat3(model)) <= 0.0f) return false;  // mirrored: the winding turns
        const glm::vec3 local(glm::inverse(model) * glm::vec4(eye, 1.0f));
        if (local.z <= entry.Shape.RimZ) return false;  // could look in through the open rim
        const bool inside = glm::all(glm::greaterThanEqual(local, entry.Box.Min)) &&
                            glm::all(glm::lessThanEqual(local, entry.Box.Max));
        if (inside) return false;
    }
    return true;
}

// The order of the steps matters: CollectVisible looks up the materials that Occlude and
// SortInstances judge, sorting covers only the instances that survived, and OrderRuns needs the
// distances that sorting leaves behind.
void MeshPass::Prepare(const DrawList& list, const Frustum& frustum, const glm::vec3& eye, OcclusionBuffer* occlusion,
                       bool cullBacks, bool interleave) {
    CollectVisible(list, frustum);
    hidden_ = 0;
    if (occlusion != nullptr) Occlude(*occlusion);
    SortInstances(eye, cullBacks);
    OrderRuns(interleave);
}

void MeshPass::CollectVisible(const DrawList& list, const Frustum& frustum) {
    // Empties the lists of the previous call through the old active_, which must therefore be
    // cleared only afterwards.
    for (Entry* entry : active_) {
        entry->Models.clear();
        entry->Seen = false;
    }
    active_.clear();
    for (const MeshInstance& instance : list.Meshes) {
        Entry& entry = EntryFor(*instance.Mesh);
        const glm::mat4& w = instance.World;
        // The largest axis scale stretches the radius: with scales 1, 2 and 3, a radius of 5 is
        // tested as 15.
        const float scale = std::max({glm::length(glm::vec3(w[0])), glm::length(glm::vec3(w[1])), glm::length(glm::vec3(w[2]))});
        if (!frustum.MayShow(glm::vec3(w * glm::vec4(entry.Bounds.Centre, 1.0f)), entry.Bounds.Radius * scale)) continue;
        // Materials are looked up by name at a mesh's first visible instance in each call, so a
        // changed material takes effect without a new upload. The loops visit groups in the order
        // UploadMesh recorded them, which keeps g in step with Gpu.Groups.
        if (!entry.Seen) {
            entry.Seen = true;
            entry.Mesh = instance.Mesh;
            active_.push_back(&entry);
            entry.Translucent = false;
            std::size_t g = 0;
            for (const scene::MeshObject& object : instance.Mesh->MeshObjects) {
                for (const scene::FaceGroup& group : object.FaceGroups) {
                    entry.Materials[g] = &MaterialNamed(instance.Mesh->MaterialLibrary, group.MaterialName);
                    entry.Translucent |= BlendStateOf(entry.Materials[g]->BlendingMode).Translucent;
                    ++g;
                }
            }
        }
        entry.Models.push_back(instance.World);
    }
}

void MeshPass::SortInstances(const glm::vec3& eye, bool cullBacks) {
    for (Entry* entry : active_) {
        entry->CullBacks = cullBacks && BacksHidden(*entry, eye);
        // Opaque meshes near to far, so the depth test spares the shading of what lies behind;
        // translucent ones far to near, so that they blend in order.
        const float sign = entry->Translucent ? -1.0f : 1.0f;
        entry->Order.clear();
        for (std::size_t i = 0; i < entry->Models.size(); ++i) {
            const glm::vec3 d = glm::vec3(entry->Models[i][3]) - eye;
            // Translucent keys are negated so that one ascending sort serves both: squared
            // distances 4 and 9 become -4 and -9, and the farther comes first. Ties fall back to
            // the index, which keeps the order steady.
            entry->Order.emplace_back(sign * glm::dot(d, d), static_cast<std::uint32_t>(i));
        }
        std::sort(entry->Order.begin(), entry->Order.end());
        // Undoes the negation, so Nearest is a plain squared distance for both kinds and OrderRuns
        // can compare them.
        entry->Nearest = entry->Translucent ? -entry->Order.back().first : entry->Order.front().first;
        entry->Sorted.clear();
        for (const auto& [key, index] : entry->Order) entry->Sorted.push_back(entry->Models[index]);
        // Uploaded in sorted order, so a position in Order is also the matrix's position in the
        // buffer, as the runs assume.
        UploadInstances(entry->Gpu, entry->Sorted);
    }
}

// Lays out the opaque draws only; translucent faces are drawn straight from active_. Interleaving
// ranks single instances across meshes, which gives a closer near to far order but can split a
// mesh into several draws.
void MeshPass::OrderRuns(bool interleave) {
    runs_.clear();
    if (interleave) {
        // Meshes with translucent faces draw their opaque faces as one run at their nearest instance.
        ranked_.clear();
        for (std::size_t m = 0; m < active_.size(); ++m) {
            const Entry& entry = *active_[m];
            const auto mesh = static_cast<std::uint32_t>(m);
            if (entry.Translucent) {
                ranked_.push_back({entry.Nearest, mesh, 0});
                continue;
            }
            for (std::size_t i = 0; i < entry.Order.size(); ++i) {
                ranked_.push_back({entry.Order[i].first, mesh, static_cast<std::uint32_t>(i)});
            }
        }
        std::sort(ranked_.begin(), ranked_.end());
        // Consecutive instances of one mesh merge into a run: the ranking A0, A1, B0, A2 gives A
        // from 0 with 2, B from 0 with 1 and A from 2 with 1.
        for (const Ranked& r : ranked_) {
            Entry* entry = active_[r.Mesh];
            if (entry->Translucent) {
                runs_.push_back({entry, 0, entry->Models.size()});
            } else if (!runs_.empty() && runs_.back().Mesh == entry && runs_.back().First + runs_.back().Count == r.Instance) {
                ++runs_.back().Count;
            } else {
                runs_.push_back({entry, r.Instance, 1});
            }
        }
    } else {
        // Mesh by mesh from the nearest instance out (stable_sort would allocate).
        for (Entry* entry : active_) runs_.push_back({entry, 0, entry->Models.size()});
        std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.Mesh->Nearest < b.Mesh->Nearest; });
    }
}

// Moves the four matrix columns to the run's first instance: instance 3 starts at byte 192. The
// entry's vertex array must be bound, because the pointers are recorded there; for the same reason
// the offset is remembered per entry and the calls are skipped when it has not changed.
void MeshPass::PointInstances(Entry& entry, std::size_t first) {
    if (entry.InstanceOffset == first) return;
    glBindBuffer(GL_ARRAY_BUFFER, entry.Gpu.Instances.Id());
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<const void*>(first * sizeof(glm::mat4) + column * sizeof(glm::vec4)));
    }
    entry.InstanceOffset = first;
}

// Draws the groups of one kind for a range of instances, so a mesh with both kinds is visited in
// both passes. Binding waits for the first group that has something to draw. The culling flag
// mirrors the GL state from call to call, so the switch is made only when it differs.
void MeshPass::DrawGroups(Entry& entry, bool translucent, std::size_t first, std::size_t count,
                          SurfaceShading& shading, TextureCache& textures, const glm::vec3& fogColor, bool& culling) {
    bool bound = false;
    for (std::size_t g = 0; g < entry.Gpu.Groups.size(); ++g) {
        const scene::LibMaterial& material = *entry.Materials[g];
        if (BlendStateOf(material.BlendingMode).Translucent != translucent) continue;
        const GpuGroup& group = entry.Gpu.Groups[g];
        if (group.Count == 0) continue;
        if (!bound) {
            glBindVertexArray(entry.Gpu.Vao.Id());
            PointInstances(entry, first);
            if (entry.CullBacks != culling) {
                culling = entry.CullBacks;
                if (culling) {
                    glEnable(GL_CULL_FACE);
                } else {
                    glDisable(GL_CULL_FACE);
                }
            }
            bound = true;
        }
        (void)shading.Bind(material, false, textures, fogColor);
        // The offset is in bytes, four for each index: a First of 36 starts at byte 144.
        glDrawElementsInstanced(GL_TRIANGLES, group.Count, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(static_cast<std::size_t>(group.First) * 4),
                                static_cast<GLsizei>(count));
    }
}

// Within each mesh translucent instances go far to near, but the meshes themselves follow the
// order in which the list first showed them.
void MeshPass::Draw(bool translucent, SurfaceShading& shading, TextureCache& textures, const glm::vec3& fogColor) {
    bool culling = false;  // the other passes draw both faces
    if (translucent) {
        for (Entry* entry : active_) DrawGroups(*entry, true, 0, entry->Models.size(), shading, textures, fogColor, culling);
    } else {
        for (const Run& run : runs_) DrawGroups(*run.Mesh, false, run.First, run.Count, shading, textures, fogColor, culling);
    }
    // Leaves culling off, as the next pass and the next call here assume.
    if (culling) glDisable(GL_CULL_FACE);
}

}  // namespace render
