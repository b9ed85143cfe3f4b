// Reading and writing picture files through SDL2_image. Only JPEG, PNG, BMP and TGA are read.
#pragma once

#include "platform/scene/Image.h"

#include <string>

namespace scene {

// Largest file and side we accept, so that a damaged header cannot ask for gigabytes.
constexpr std::size_t kMaxImageFileBytes = 64u << 20;
constexpr int kMaxImageSide = 8192;

// Reads `path` (relative to the current directory when not absolute). The format comes from the
// file's magic; TGA, which has none, from its ".tga" ending. Throws LoadError naming the file.
[[nodiscard]] Image LoadImageFile(const std::string& path);

// Write `image` to `path`; throw LoadError naming the file on failure.
void SaveImagePng(const Image& image, const std::string& path);
// 32-bit with alpha: larger than PNG but read about ten times faster, which start-up feels.
void SaveImageBmp(const Image& image, const std::string& path);
void SaveImageJpeg(const Image& image, const std::string& path, int quality);

}  // namespace scene
