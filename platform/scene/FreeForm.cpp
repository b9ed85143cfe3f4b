#include "platform/scene/FreeForm.h"

#include "platform/scene/FindFileIgnoringCase.h"
#include "platform/scene/ImageFile.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/Mesh3dsReader.h"
#include "platform/scene/ReaderFiles.h"

#include <algorithm>
#include <map>
#include <memory>

namespace scene {

namespace {

// Adds the file's materials that the library lacks, in file order; a material of a name the library
// holds is reused as it is. Every picture is read before the first material is added, so a missing
// one leaves the library as it was.
void AddMaterials(MaterialLibrary& library, const std::vector<MeshFileMaterial>& materials,
                  const std::string& meshFile) {
    std::vector<const MeshFileMaterial*> added;
    for (const MeshFileMaterial& m : materials) {
        const bool seen = std::any_of(added.begin(), added.end(), [&](const auto* a) { return a->Name == m.Name; });
        if (!seen && library.Find(m.Name) == nullptr) added.push_back(&m);
    }

    std::map<std::string, std::shared_ptr<const Image>> images;  // by file name: each read once
    ImageRoom room = library.TextureRoom();
    for (const MeshFileMaterial* m : added) {
        if (m->TextureFile.empty() || images.contains(m->TextureFile)) continue;
        try {
            const std::string picture = FindFileBeside(meshFile, m->TextureFile);
            const auto& image = images.emplace(m->TextureFile, std::make_shared<const Image>(LoadImageFile(picture, room)));
            room.Take(*image.first->second);
        } catch (const LoadError& e) {
            throw LoadError(e.File(), e.Reason() + " (texture of material \"" + m->Name + "\" in " + meshFile + ")");
        }
    }

    for (const MeshFileMaterial* m : added) {
        LibMaterial& material = m->TextureFile.empty()
                                    ? library.Add(m->Name)
                                    : library.SetTextureMaterial(m->Name, images.at(m->TextureFile), m->TextureFile);
        material.Ambient = m->Ambient;
        material.Diffuse = m->Diffuse;
        material.Specular = m->Specular;
    }
}

}  // namespace

void FreeForm::LoadFromFile(const std::string& fileName) {
    if (!EndsWithNoCase(fileName, ".3ds")) throw LoadError(fileName, "unknown mesh format (only .3ds files are read)");
    MeshFile file = Read3dsFile(fileName);
    if (MaterialLibrary != nullptr) AddMaterials(*MaterialLibrary, file.Materials, fileName);
    MeshObjects = std::move(file.Objects);
}

}  // namespace scene
