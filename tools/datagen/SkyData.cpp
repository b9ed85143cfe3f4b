/*
 * Paints the sky box faces in the order of sky::kFaces and saves them as JPEGs numbered from 1, so
 * that order decides which file shows which face.
 */
#include "tools/datagen/SkyData.h"

#include "platform/scene/ImageFile.h"
#include "tools/datagen/SkyImages.h"

#include <filesystem>

namespace datagen {

void GenerateSkyData(const std::string& skyFolder) {
    const std::filesystem::path folder(skyFolder);
    std::filesystem::create_directories(folder);
    int n = 1;
    for (const sky::Face face : sky::kFaces) {
        const std::string name = "box_" + std::to_string(n++) + ".JPG";
        scene::SaveImageJpeg(sky::PaintFace(face), (folder / name).string(), kSkyJpegQuality);
    }
}

}  // namespace datagen
