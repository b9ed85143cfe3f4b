// Reading and writing picture files through SDL2_image. Only JPEG, PNG, BMP and TGA are read.
#pragma once

#include "platform/scene/Image.h"

#include <string>

namespace scene {

// Largest file and side we accept, so that a damaged header cannot ask for gigabytes, and the
// most pixels of one image: 4096 x 4096, 64 MiB decoded, which no texture of the game comes near.
constexpr std::size_t kMaxImageFileBytes = 64u << 20;
constexpr int kMaxImageSide = 8192;
constexpr std::size_t kMaxImagePixels = 4096u * 4096u;

// What decoded images may still take (bytes, 4 a pixel) out of a budget for all of them.
struct ImageRoom {
    std::size_t Left = kMaxImagePixels * 4;
    std::size_t Budget = kMaxImagePixels * 4;
    // A picture read within the room takes its bytes from what is left.
    void Take(const Image& image) { Left -= image.Pixels.size(); }
};

// Reads `path` (relative to the current directory when not absolute). The format comes from the
// file's magic; TGA, which has none, from its ".tga" ending. An image larger than the limits above
// or than `room` is refused from its header, before decoding. Throws LoadError naming the file,
// also for running out of memory.
[[nodiscard]] Image LoadImageFile(const std::string& path, const ImageRoom& room = {});

// Write `image` to `path`; throw LoadError naming the file on failure.
void SaveImagePng(const Image& image, const std::string& path);
// 32-bit with alpha: larger than PNG but read about ten times faster, which start-up feels.
void SaveImageBmp(const Image& image, const std::string& path);
void SaveImageJpeg(const Image& image, const std::string& path, int quality);

}  // namespace scene
