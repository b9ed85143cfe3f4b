// Named materials, in the order they were added; meshes, sky and actors refer to them by name.
#pragma once

#include "platform/scene/ImageFile.h"
#include "platform/scene/Material.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace scene {

class MaterialLibrary {
public:
    // What the decoded images of all its materials may take together: 128 MiB, eight times what
    // the game's own data needs, so that the textures cannot take the memory of the machine.
    static constexpr std::size_t kTextureBudget = 128u << 20;
    std::size_t TextureBudget = kTextureBudget;

    // The budget less what the images its materials hold take (each image counted once).
    [[nodiscard]] ImageRoom TextureRoom() const;

    // The material called `name`; a new default one is appended when none exists.
    LibMaterial& Add(const std::string& name);

    // Reads `imageFile` (relative to the current directory) first, within TextureRoom(), so that a
    // failed read leaves the library as it was, then gives the material called `name` (appended when new) that image with
    // the settings of a new texture material: Opaque, Modulate, texture enabled, trilinear mipmaps.
    LibMaterial& AddTextureMaterial(const std::string& name, const std::string& imageFile);

    // Names compare exactly, letter case included.
    [[nodiscard]] LibMaterial* Find(std::string_view name);
    [[nodiscard]] const LibMaterial* Find(std::string_view name) const;

    [[nodiscard]] std::size_t Count() const { return materials_.size(); }
    [[nodiscard]] LibMaterial& operator[](std::size_t index) { return *materials_[index]; }
    [[nodiscard]] const LibMaterial& operator[](std::size_t index) const { return *materials_[index]; }

    // Gives an existing or new material `image` as a new texture material's texture (see above).
    LibMaterial& SetTextureMaterial(const std::string& name, std::shared_ptr<const Image> image,
                                    const std::string& imageFile);

private:
    std::vector<std::unique_ptr<LibMaterial>> materials_;  // pointers stay valid as it grows
};

}  // namespace scene
