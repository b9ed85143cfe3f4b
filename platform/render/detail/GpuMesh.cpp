/*
 * Turns scene meshes into vertex and index buffers, with the attribute layout recorded in a vertex
 * array. UploadMesh merges all objects of a static mesh into one vertex buffer, while
 * UploadSkinnedMesh sends the source's vertices as they are. Both record a range for every face
 * group, empty ones included, so a group's position matches its place in the source. A static
 * mesh's instance buffer has no storage until UploadInstances fills it, which must happen before
 * an instanced draw.
 */
#include "platform/render/detail/GpuMesh.h"

#include <cstddef>
#include <cstdint>

namespace render {

namespace {

struct StaticVertex {
    glm::vec3 Position;
    glm::vec3 Normal;
    glm::vec2 TexCoord;
};

// Area-weighted face normals summed at each vertex, for files that carry no normals.
std::vector<glm::vec3> FaceNormals(const scene::MeshObject& object) {
    std::vector<glm::vec3> normals(object.Vertices.size(), glm::vec3(0.0f));
    for (const scene::FaceGroup& group : object.FaceGroups) {
        // An incomplete triangle at the end is dropped: 7 indices give two triangles.
        for (std::size_t i = 0; i + 2 < group.Indices.size(); i += 3) {
            const std::uint32_t a = group.Indices[i], b = group.Indices[i + 1], c = group.Indices[i + 2];
            if (a >= normals.size() || b >= normals.size() || c >= normals.size()) continue;
            // The cross product is as long as twice the triangle's area, and leaving it
            // unnormalised gives the weighting. A right triangle with legs 2 and 3 adds a length
            // of 6, one with legs 1 and 1 a length of 1.
            const glm::vec3 n = glm::cross(object.Vertices[b] - object.Vertices[a], object.Vertices[c] - object.Vertices[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    // A vertex without faces, or whose faces cancel out, has no direction to normalise, so it
    // takes +Z.
    for (glm::vec3& n : normals) n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 0, 1);
    return normals;
}

// Leaves the vertex array and the vertex buffer bound, which the callers' Attribute calls depend
// on. The vertex array must be bound before the index buffer, as it records that binding.
template <class Vertex>
void FillBuffers(GpuMesh& mesh, const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) {
    mesh.Vao = GlVertexArray::Create();
    mesh.Vertices = GlBuffer::Create();
    mesh.Indices = GlBuffer::Create();
    glBindVertexArray(mesh.Vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Vertices.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

// The attribute reads from whichever buffer is bound to GL_ARRAY_BUFFER at the time of this call.
void Attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace

GpuMesh UploadMesh(const std::vector<scene::MeshObject>& objects) {
    std::vector<StaticVertex> vertices;
    std::vector<std::uint32_t> indices;
    GpuMesh mesh;
    for (const scene::MeshObject& object : objects) {
        // Shifts the object's indices to its place in the shared buffer: after a first object of 8
        // vertices, index 3 of the second becomes 11.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        // Normals and texture coordinates count only when there is exactly one per vertex;
        // otherwise the whole list is ignored.
        const bool hasNormals = object.Normals.size() == object.Vertices.size();
        const std::vector<glm::vec3> normals = hasNormals ? object.Normals : FaceNormals(object);
        const bool hasUv = object.TexCoords.size() == object.Vertices.size();
        for (std::size_t i = 0; i < object.Vertices.size(); ++i) {
            vertices.push_back({object.Vertices[i], normals[i], hasUv ? object.TexCoords[i] : glm::vec2(0.0f)});
        }
        for (const scene::FaceGroup& group : object.FaceGroups) {
            const auto first = static_cast<GLsizei>(indices.size());
            for (const std::uint32_t index : group.Indices) {
                // An index past the object's vertices would read another object's: drop to vertex 0.
                indices.push_back(base + (index < object.Vertices.size() ? index : 0));
            }
            mesh.Groups.push_back({first, static_cast<GLsizei>(group.Indices.size())});
        }
    }
    FillBuffers(mesh, vertices, indices);
    constexpr auto stride = static_cast<GLsizei>(sizeof(StaticVertex));
    Attribute(0, 3, stride, offsetof(StaticVertex, Position));
    Attribute(1, 3, stride, offsetof(StaticVertex, Normal));
    Attribute(2, 2, stride, offsetof(StaticVertex, TexCoord));
    mesh.Instances = GlBuffer::Create();
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Instances.Id());
    // A matrix attribute fills four locations, one column each, at byte offsets 0, 16, 32 and 48.
    // The divisor of 1 advances them once per instance and not once per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        Attribute(3 + column, 4, sizeof(glm::mat4), column * sizeof(glm::vec4));
        glVertexAttribDivisor(3 + column, 1);
    }
    glBindVertexArray(0);
    return mesh;
}

GpuMesh UploadSkinnedMesh(const scene::SkinnedMesh& source) {
    std::vector<std::uint32_t> indices;
    GpuMesh mesh;
    for (const scene::FaceGroup& group : source.FaceGroups) {
        const auto first = static_cast<GLsizei>(indices.size());
        for (const std::uint32_t index : group.Indices) indices.push_back(index < source.Vertices.size() ? index : 0);
        mesh.Groups.push_back({first, static_cast<GLsizei>(group.Indices.size())});
    }
    FillBuffers(mesh, source.Vertices, indices);
    using V = scene::SkinnedVertex;
    constexpr auto stride = static_cast<GLsizei>(sizeof(V));
    Attribute(0, 3, stride, offsetof(V, Position));
    Attribute(1, 3, stride, offsetof(V, Normal));
    Attribute(2, 2, stride, offsetof(V, TexCoord));
    glEnableVertexAttribArray(3);
    // The integer form hands bone numbers to the shader unconverted, where Attribute would turn
    // them into floats.
    glVertexAttribIPointer(3, 4, GL_UNSIGNED_SHORT, stride, reinterpret_cast<const void*>(offsetof(V, Bones)));
    Attribute(4, 4, stride, offsetof(V, Weights));
    glBindVertexArray(0);
    return mesh;
}

void UploadInstances(GpuMesh& mesh, const std::vector<glm::mat4>& models) {
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Instances.Id());
    const std::size_t bytes = models.size() * sizeof(glm::mat4);
    // Capacity counts matrices and only grows. After 10 matrices, a call with 4 rewrites the first
    // 256 bytes and leaves the rest stale, so the draw must use the current count. The buffer's
    // name stays the same either way, which keeps the pointers in the vertex array valid.
    if (models.size() > mesh.InstanceCapacity) {
        mesh.InstanceCapacity = models.size();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), models.data(), GL_STREAM_DRAW);
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), models.data());
    }
}

}  // namespace render
