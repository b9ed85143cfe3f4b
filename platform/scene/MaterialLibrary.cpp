/*
 * Materials sit in a list searched from the front by name, and one is appended only when that
 * search finds nothing. A textured material is decoded first, then found or appended, then given
 * fresh texture settings. The room for decoding is summed anew from the images held at each call,
 * so there is no running total to maintain.
 */
#include "platform/scene/MaterialLibrary.h"

#include "platform/scene/ImageFile.h"

#include <set>

namespace scene {

LibMaterial& MaterialLibrary::Add(const std::string& name) {
    if (LibMaterial* existing = Find(name)) return *existing;
    auto material = std::make_unique<LibMaterial>();
    material->Name = name;
    materials_.push_back(std::move(material));
    return *materials_.back();
}

ImageRoom MaterialLibrary::TextureRoom() const {
    std::set<const Image*> counted;
    std::size_t held = 0;
    for (const auto& m : materials_) {
        const Image* image = m->Texture.Image.get();
        if (image != nullptr && counted.insert(image).second) held += image->Pixels.size();
    }
    // SetTextureMaterial checks no budget, so held can exceed it; a plain unsigned subtraction
    // would then wrap to a huge room.
    return {held < TextureBudget ? TextureBudget - held : 0, TextureBudget};
}

LibMaterial& MaterialLibrary::AddTextureMaterial(const std::string& name, const std::string& imageFile) {
    // A picture the material already has still counts against the room while its replacement
    // loads.
    auto image = std::make_shared<const Image>(LoadImageFile(imageFile, TextureRoom()));
    return SetTextureMaterial(name, std::move(image), imageFile);
}

LibMaterial& MaterialLibrary::SetTextureMaterial(const std::string& name, std::shared_ptr<const Image> image,
                                                 const std::string& imageFile) {
    LibMaterial& material = Add(name);
    material.BlendingMode = BlendMode::Opaque;
    // An existing material keeps its colours and shininess.
    material.Texture = Texture{};
    material.Texture.Image = std::move(image);
    material.Texture.ImageFile = imageFile;
    material.Texture.Disabled = false;
    return material;
}

LibMaterial* MaterialLibrary::Find(std::string_view name) {
    for (const auto& m : materials_) {
        if (m->Name == name) return m.get();
    }
    return nullptr;
}

const LibMaterial* MaterialLibrary::Find(std::string_view name) const {
    return const_cast<MaterialLibrary*>(this)->Find(name);
}

}  // namespace scene
