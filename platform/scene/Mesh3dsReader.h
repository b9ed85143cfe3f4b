// Reading 3D Studio (.3ds) meshes: our own check of the chunk tree, then assimp's 3DS importer.
#pragma once

#include "platform/scene/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace scene {

// Larger files are refused before anything is parsed.
constexpr std::size_t kMax3dsFileBytes = 64u << 20;

// A material as the mesh file describes it.
struct MeshFileMaterial {
    std::string Name;         // exactly as stored, letter case included
    glm::vec4 Ambient{0.0f};  // alpha 1
    glm::vec4 Diffuse{0.0f};
    glm::vec4 Specular{0.0f};
    std::string TextureFile;  // the diffuse texture map's file name as stored; empty: none
};

struct MeshFile {
    std::vector<MeshObject> Objects;          // in file order, one face group per material used
    std::vector<MeshFileMaterial> Materials;  // every material of the file, in file order
};

// Reads a 3DS file. Vertices, normals and texture coordinates come out in the file's own frame
// (Z up), exactly where the file stores them: the master scale, the mesh matrices and the keyframer
// are not applied, as in a 3DS editor's mesh view. Faces that name no material of the file get a
// face group with an empty MaterialName (or, as assimp does, the file's last grey untextured
// material with "default" in its name). Normals are assimp's, from the smoothing groups: note that
// it smooths faces of group 0 like any shared group. Two materials whose names differ only in
// letter case are refused, since assimp matches face lists to materials ignoring case. Throws
// LoadError naming the file.
[[nodiscard]] MeshFile Read3dsFile(const std::string& fileName);

// The same from the file's bytes; `fileName` only names the file in errors.
[[nodiscard]] MeshFile Read3ds(std::span<const std::uint8_t> bytes, const std::string& fileName);

}  // namespace scene
