/*
 * Fills the shared mesh globals from disk, then walks the material library to set blending and
 * texture mode from the names. The codes come last because loading a mesh may add materials to
 * that library. Unloading frees the meshes but does not touch the library.
 */
#include "terrain/u_ModLib.h"

#include "terrain/MaterialCode.h"

#include <string>

std::array<std::unique_ptr<scene::FreeForm>, 4> TileModels;
std::unique_ptr<scene::FreeForm> MushModel;

namespace {

// The library is attached before the file is read, so that the mesh's materials can go there. The
// model keeps a bare pointer, so the library must outlive it.
std::unique_ptr<scene::FreeForm> LoadModel(scene::MaterialLibrary& matLib, const std::filesystem::path& file) {
    auto model = std::make_unique<scene::FreeForm>();
    model->MaterialLibrary = &matLib;
    model->LoadFromFile(file.string());
    return model;
}

}  // namespace

void LoadModels(scene::MaterialLibrary& MatLib, const std::filesystem::path& Folder) {
    // A failing file throws before its slot is assigned: earlier slots hold new meshes, this one
    // and later ones keep what they had.
    for (std::size_t k = 0; k < TileModels.size(); ++k) TileModels[k] = LoadModel(MatLib, Folder / TileModelFiles[k]);
    // The walls fill their footprint (+-50) up past 50; their faces are set in by up to about five.
    for (const std::size_t wall : {1u, 2u}) {
        TileModels[wall]->SolidBox = kWallSolidBox;
        TileModels[wall]->SolidJoins = true;
    }
    MushModel = LoadModel(MatLib, Folder / MushModelFile);
    ApplyMaterialCodes(MatLib);
}

void ApplyMaterialCodes(scene::MaterialLibrary& MatLib) {
    for (std::size_t i = 0; i < MatLib.Count(); ++i) {
        scene::LibMaterial& material = MatLib[i];
        const std::string& name = material.Name;
        // A two-character name still counts as coded: its second character picks the blending and
        // the texture mode gets '\0'.
        if (!name.empty() && name[0] == MaterialCodeLetter) {
            // A missing character reads as "any other".
            material.BlendingMode = BlendingFromCode(name.size() > 1 ? name[1] : '\0');
            material.Texture.TextureMode = TextureModeFromCode(name.size() > 2 ? name[2] : '\0');
        } else {
            material.BlendingMode = scene::BlendMode::Custom;
            material.Texture.TextureMode = scene::TexMode::Replace;
        }
    }
}

void UnloadModels() {
    for (auto& model : TileModels) model.reset();
    MushModel.reset();
}
