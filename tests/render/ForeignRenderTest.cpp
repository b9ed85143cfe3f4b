// Files written by other programs (tests/data/foreign), drawn: assimp's 3DS crate with the texture
// it names in capitals, and the Source-style SMD critter playing its animation file.
#include "tests/render/RenderFixture.h"

#include "platform/scene/Actor.h"
#include "tests/TestData.h"

#include <cmath>
#include <filesystem>
#include <numbers>

namespace rendertest {
namespace {

const std::filesystem::path kForeign = GRALLOW_FOREIGN_DIR;
const Rgba kBackground{0, 0, 255, 255};

struct Spot {
    int X;
    int Y;
};

// The pixel that shows point (x, y) of a node straight ahead at `distance`, its XY plane facing the
// camera, through the fixture's 60-degree view.
Spot Seen(float x, float y, float distance) {
    const float scale = (kSize / 2.0f) / (distance * std::tan(std::numbers::pi_v<float> / 6));
    return {static_cast<int>(kSize / 2.0f + x * scale), static_cast<int>(kSize / 2.0f - y * scale)};
}

class ForeignDrawing : public RenderTest {
protected:
    [[nodiscard]] Rgba PixelAt(const Spot& s) const { return Pixel(s.X, s.Y); }
};

TEST_F(ForeignDrawing, AnAssimp3dsShowsTheTextureItNamesInCapitals) {
    auto& crate = root_.Add<scene::FreeForm>();
    crate.MaterialLibrary = &library_;
    {
        const testdata::CurrentDir in(kForeign);
        crate.LoadFromFile("crate-assimp.3ds");  // names CRATE.PNG; the file is crate.png
    }
    scene::LibMaterial* material = library_.Find("Crate_1");
    ASSERT_NE(material, nullptr);
    material->Texture.TextureMode = scene::TexMode::Replace;  // the texel colours, whatever the light
    crate.Position = {0, 0, -60};
    Draw(root_);
    // The square spans -20..20; crate.png's top row is red, its bottom row yellow.
    EXPECT_TRUE(Near(PixelAt(Seen(0, 10, 60)), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(Seen(-10, -10, 60)), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(Seen(0, 25, 60)), kBackground));
}

TEST_F(ForeignDrawing, ASourceSmdActorShowsItsTextureAndPlaysItsAnimationFile) {
    auto& critter = root_.Add<scene::Actor>();
    critter.MaterialLibrary = &library_;
    {
        const testdata::CurrentDir in(kForeign);
        critter.LoadFromFile("critter-source.smd");  // names Hide.bmp; the file is hide.bmp
        critter.AddDataFromFile("critter-wag.smd");
    }
    scene::LibMaterial* hide = library_.Find("Hide.bmp");
    ASSERT_NE(hide, nullptr);
    hide->Texture.TextureMode = scene::TexMode::Replace;
    critter.Position = {0, 0, -100};
    const Rgba kHide{255, 128, 0, 255};

    // The reference pose: spine (x -5..5, y -20..20) and head (x -10..10, y 20..40) in hide.bmp's
    // orange, the tail (down to y -40) in the untextured null.bmp.
    Draw(root_);
    EXPECT_TRUE(Near(PixelAt(Seen(0, 0, 100)), kHide));
    EXPECT_TRUE(Near(PixelAt(Seen(5, 35, 100)), kHide));
    EXPECT_TRUE(Near(PixelAt(Seen(-15, 15, 100)), kBackground));
    EXPECT_LT(PixelAt(Seen(0, -30, 100))[2], 128) << "the tail is not drawn";

    // The wag's second frame turns the head a quarter about the neck at (0, 20): it now covers
    // x -20..0, y 10..30.
    critter.SwitchToAnimation(critter.Animations.FindName("critter-wag"));
    critter.SetCurrentFrame(2);
    Draw(root_);
    EXPECT_TRUE(Near(PixelAt(Seen(5, 35, 100)), kBackground));
    EXPECT_TRUE(Near(PixelAt(Seen(-15, 15, 100)), kHide));
}

}  // namespace
}  // namespace rendertest
