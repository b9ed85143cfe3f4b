// Writes meshes and materials as a 3D Studio (.3ds) file, with the chunk ids the readers check.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct Material3ds {
    std::string Name;         // kept exactly: the game reads codes from it
    glm::vec3 Ambient{0.2f};  // 0..1
    glm::vec3 Diffuse{0.8f};
    glm::vec3 Specular{0.0f};
    std::string TextureFile;  // empty: no texture map
};

struct FaceMaterial3ds {
    std::string MaterialName;
    std::vector<std::uint16_t> Faces;  // indices into Object3ds::Faces
};

struct Object3ds {
    std::string Name;
    std::vector<glm::vec3> Vertices;   // file coordinates (Z up)
    std::vector<glm::vec2> TexCoords;  // one per vertex, or empty
    std::vector<std::array<std::uint16_t, 3>> Faces;  // counter-clockwise seen from outside
    std::vector<std::uint32_t> SmoothGroups;           // one per face, or empty
    std::vector<FaceMaterial3ds> Materials;
};

struct Scene3ds {
    float MasterScale = 1.0f;
    std::vector<Material3ds> Materials;
    std::vector<Object3ds> Objects;
};

// The file's bytes. Throws std::invalid_argument when an object has more vertices or faces than
// 3DS can count, or a face or texture list does not match its object.
[[nodiscard]] std::vector<std::uint8_t> Encode3ds(const Scene3ds& scene);
// Encode3ds, then write to `path`; throws std::runtime_error naming the file on failure.
void Write3dsFile(const Scene3ds& scene, const std::string& path);

}  // namespace datagen
