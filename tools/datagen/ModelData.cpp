/*
 * Builds the tile and mushroom scenes, writes each to its file and gathers the texture names their
 * materials use, then paints those textures, crossing each name off the set as it goes.
 */
#include "tools/datagen/ModelData.h"

#include "platform/scene/ImageFile.h"
#include "tools/datagen/ModelMaterials.h"
#include "tools/datagen/MushroomMesh.h"
#include "tools/datagen/TileMeshes.h"

#include <set>
#include <stdexcept>

namespace datagen {

std::vector<ModelFile> BuildModels() {
    std::vector<ModelFile> models;
    models.push_back({"Tile0.3ds", BuildGroundTile()});
    models.push_back({"Tile1.3ds", BuildStoneWallTile()});
    models.push_back({"Tile2.3ds", BuildRockWallTile()});
    models.push_back({"Tile3.3ds", BuildWaterTile()});
    models.push_back({"Mush.3ds", BuildMushroom()});
    return models;
}

void GenerateModelData(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::set<std::string> named;
    for (const ModelFile& model : BuildModels()) {
        Write3dsFile(model.Scene, (folder / model.FileName).string());
        for (const Material3ds& m : model.Scene.Materials) named.insert(m.TextureFile);
    }
    for (const ModelTexture& texture : ModelTextures()) {
        // Zero means no model uses this texture, or it was already painted, so it is skipped.
        if (named.erase(texture.FileName) == 0) continue;
        scene::SaveImageBmp(texture.Paint(), (folder / texture.FileName).string());
    }
    // Names still left have no entry in ModelTextures(); the models and the other textures are on
    // disk by then.
    if (!named.empty()) throw std::logic_error("no painter for the texture " + *named.begin());
}

}  // namespace datagen
