// The input is a picture file (JPEG above all: the sky's five images), read as the game reads a
// texture. What loads must be a whole picture within the size limits.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzDir.h"
#include "platform/scene/ImageFile.h"
#include "platform/scene/LoadError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InScratchDir scratch;
    fuzz::WriteFile("box_1.JPG", {data, size});
    scene::Image image;
    try {
        image = scene::LoadImageFile("box_1.JPG");
    } catch (const scene::LoadError&) {
        return 0;
    }
    fuzz::Require(image.Width >= 1 && image.Height >= 1 && image.Width <= scene::kMaxImageSide &&
                      image.Height <= scene::kMaxImageSide,
                  "a loaded picture has a size within the limits");
    fuzz::Require(image.Pixels.size() == static_cast<std::size_t>(image.Width) * image.Height * 4,
                  "four bytes for every pixel");
    return 0;
}
