// The sky box's images in Data/Sky4/: box_1.JPG .. box_5.JPG for its front, right, back, left and top.
#pragma once

#include <string>

namespace datagen {

inline constexpr int kSkyJpegQuality = 90;

// Paints the five faces (SkyImages.h) and writes them as JPEG into `skyFolder`, created when
// missing. Throws naming the file or folder that could not be written.
void GenerateSkyData(const std::string& skyFolder);

}  // namespace datagen
