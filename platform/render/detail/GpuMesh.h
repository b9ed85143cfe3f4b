// Mesh geometry in GL buffers: one vertex and one index buffer per mesh, a range of indices per
// material.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/render/detail/GlObjects.h"
#include "platform/scene/Mesh.h"
#include "platform/scene/SkinnedMesh.h"

#include <glm/glm.hpp>

#include <vector>

namespace render {

// One per face group of the source, in the source's order (objects, then their groups), so that
// the material is always looked up by the source's own current name.
struct GpuGroup {
    GLsizei First = 0;  // index offset
    GLsizei Count = 0;  // indices
};

struct GpuMesh {
    GlVertexArray Vao;
    GlBuffer Vertices;
    GlBuffer Indices;
    GlBuffer Instances;  // per-instance model matrices (static meshes only)
    std::size_t InstanceCapacity = 0;
    std::vector<GpuGroup> Groups;
};

// Static mesh: every object in one buffer; normals made from the faces where the file has none.
// Attributes 0 position, 1 normal, 2 texture coordinate, 3..6 the instance's model matrix.
[[nodiscard]] GpuMesh UploadMesh(const std::vector<scene::MeshObject>& objects);

// Skinned mesh: 0 position, 1 normal, 2 texture coordinate, 3 bone indices, 4 weights.
[[nodiscard]] GpuMesh UploadSkinnedMesh(const scene::SkinnedMesh& mesh);

// Replaces the mesh's instance matrices (the buffer grows when needed, and is otherwise reused).
void UploadInstances(GpuMesh& mesh, const std::vector<glm::mat4>& models);

}  // namespace render
