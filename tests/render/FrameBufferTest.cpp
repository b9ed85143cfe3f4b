// What the window's frame gives every picture: four samples per pixel resolved into the window,
// and mipmaps that average a minified texture.
#include "tests/render/RenderFixture.h"

#include <cmath>

namespace rendertest {
namespace {

constexpr int kCentre = kSize / 2;

class FrameBuffer : public RenderTest {};

TEST_F(FrameBuffer, FourSamplesSmoothASlantedEdge) {
    EXPECT_EQ(drawBuffer_->Samples(), 4);
    AddFlat("white", {255, 255, 255, 255});
    auto& quad = root_.Add<scene::FreeForm>();
    quad.MaterialLibrary = &library_;
    MakeQuad(quad, "white", 30);
    quad.Position = {0, 0, -100};
    quad.SetRollAngle(20);
    Draw(root_);
    // Along a row through the quad, pixels between the blue background and the white face.
    int blended = 0;
    for (int x = 0; x < kSize; ++x) {
        const Rgba p = Pixel(x, kCentre + 20);
        if (p[0] > 20 && p[0] < 235) ++blended;
    }
    EXPECT_GE(blended, 2) << "both edges of the quad should be smoothed";
}

TEST_F(FrameBuffer, AFarCheckerboardShowsItsMeanGrey) {
    constexpr int kTexels = 64;
    auto checker = std::make_shared<scene::Image>();
    checker->Width = checker->Height = kTexels;
    checker->Pixels.resize(kTexels * kTexels * 4);
    for (int y = 0; y < kTexels; ++y) {
        for (int x = 0; x < kTexels; ++x) {
            const std::uint8_t v = (x + y) % 2 == 0 ? 255 : 0;
            std::uint8_t* p = checker->At(x, y);
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    }
    scene::LibMaterial& m = library_.SetTextureMaterial("checker", checker, "checker.png");
    m.Texture.TextureMode = scene::TexMode::Replace;
    m.Texture.MinFilter = scene::MinFilter::LinearMipmapLinear;
    auto& quad = root_.Add<scene::FreeForm>();
    quad.MaterialLibrary = &library_;
    MakeQuad(quad, "checker", 10);
    quad.Position = {0, 0, -200};  // 64 texels on about 11 pixels
    Draw(root_);
    for (int y = kCentre - 2; y <= kCentre + 2; ++y) {
        for (int x = kCentre - 2; x <= kCentre + 2; ++x) {
            EXPECT_TRUE(Near(Pixel(x, y), {128, 128, 128, 255}, 16)) << "at " << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace rendertest
