// The tile and mushroom meshes of the model library and their textures, as files in Data/.
#pragma once

#include "tools/datagen/Writer3ds.h"

#include <filesystem>
#include <string>
#include <vector>

namespace datagen {

struct ModelFile {
    std::string FileName;  // exactly as the game loads it
    Scene3ds Scene;
};

// Tile0.3ds .. Tile3.3ds (ground, two walls, water), then Mush.3ds.
[[nodiscard]] std::vector<ModelFile> BuildModels();

// Writes BuildModels() and every texture their materials name into `folder`, created when
// missing. Throws naming the file that could not be written.
void GenerateModelData(const std::filesystem::path& folder);

}  // namespace datagen
