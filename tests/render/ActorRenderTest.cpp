// Skinned actors in a real window: a quad bound to the second bone of a two-bone SMD follows that
// bone's pose between frames, drawn with the texture its material names.
#include "tests/render/RenderFixture.h"

#include "platform/scene/Actor.h"
#include "platform/scene/ImageFile.h"
#include "platform/scene/SceneProgress.h"
#include "tests/TestData.h"

#include <cmath>
#include <fstream>

namespace rendertest {
namespace {

// The arm pivots on the root at the origin; frame 1 turns it a quarter about Z (counter-clockwise
// seen from +Z, where the camera is). Its quad, 20 units square, lies 20..40 out along X, facing +Z.
const std::string kArm = R"(version 1
nodes
0 "root" -1
1 "arm" 0
end
skeleton
time 0
0 0 0 0 0 0 0
1 0 0 0 0 0 0
time 1
1 0 0 0 0 0 1.5707963267948966
end
triangles
stripes.png
1 20 -10 0 0 0 1 0 0
1 40 -10 0 0 0 1 1 0
1 40 10 0 0 0 1 1 1
stripes.png
1 20 -10 0 0 0 1 0 0
1 40 10 0 0 0 1 1 1
1 20 10 0 0 0 1 0 1
end
)";

const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};

// Screen centroid of the pixels that are not the blue background.
struct Coverage {
    int Count = 0;
    float X = 0;
    float Y = 0;
};

class ActorDrawing : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (HasFatalFailure()) return;
        {
            const testdata::CurrentDir in(dir_.Path());
            std::ofstream("arm.smd", std::ios::binary) << kArm;
            // Top row red, bottom row green: v = 1 is the image's top.
            scene::SaveImagePng(scene::Image{1, 2, {255, 0, 0, 255, 0, 255, 0, 255}}, "stripes.png");
            actor_ = &root_.Add<scene::Actor>();
            actor_->MaterialLibrary = &library_;
            actor_->LoadFromFile("arm.smd");
        }
        scene::LibMaterial& stripes = *library_.Find("stripes.png");
        stripes.Texture.TextureMode = scene::TexMode::Replace;  // exact texel colours, whatever the light
        stripes.Texture.MagFilter = scene::MagFilter::Nearest;
        actor_->Position = {0, 0, -100};
    }

    [[nodiscard]] Coverage Covered() const {
        Coverage c;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (Pixel(x, y)[2] > 128) continue;
                ++c.Count;
                c.X += static_cast<float>(x) + 0.5f;
                c.Y += static_cast<float>(y) + 0.5f;
            }
        }
        if (c.Count > 0) {
            c.X /= static_cast<float>(c.Count);
            c.Y /= static_cast<float>(c.Count);
        }
        return c;
    }

    testdata::TempDir dir_;
    scene::Actor* actor_ = nullptr;
};

// 30 units at distance 100 in a 60-degree view of 128 pixels: 33 pixels off the centre.
constexpr float kArmPixels = 30.0f * (kSize / 2.0f) / (100.0f * 0.57735027f);

TEST_F(ActorDrawing, TheQuadFollowsItsBoneFromFrameToFrame) {
    struct Case {
        double Frame;
        float Degrees;  // the arm's turn about Z
    };
    // Frame 0.5 lies between the two poses: the turn is slerped, not the corners lerped.
    for (const Case c : {Case{0, 0}, Case{1, 90}, Case{0.5, 45}}) {
        actor_->SetCurrentFrame(0);
        actor_->AnimationMode = scene::AnimationMode::aamLoop;
        scene::ProgressScene(root_, c.Frame * actor_->Interval / 1000.0);
        ASSERT_DOUBLE_EQ(actor_->FramePosition(), c.Frame);
        Draw(root_);
        const Coverage covered = Covered();
        // About 22 x 22 pixels; the area does not change with the turn (it is rigid).
        EXPECT_NEAR(covered.Count, 22 * 22, 60) << "frame " << c.Frame;
        const float a = c.Degrees * 3.14159265f / 180.0f;
        EXPECT_NEAR(covered.X, kSize / 2.0f + kArmPixels * std::cos(a), 1.5f) << "frame " << c.Frame;
        EXPECT_NEAR(covered.Y, kSize / 2.0f - kArmPixels * std::sin(a), 1.5f) << "frame " << c.Frame;
    }
}

TEST_F(ActorDrawing, FacesShowTheTextureTheirMaterialNames) {
    Draw(root_);
    // Unturned: the quad's upper half (v above 0.5) red, its lower half green.
    const int x = static_cast<int>(kSize / 2.0f + kArmPixels);
    EXPECT_TRUE(Near(Pixel(x, kSize / 2 - 5), kRed));
    EXPECT_TRUE(Near(Pixel(x, kSize / 2 + 5), kGreen));
    EXPECT_TRUE(Near(Pixel(kSize / 2, kSize / 2), {0, 0, 255, 255}));  // the pivot, outside the quad

    // Turned a quarter, the red half (+Y in the bone's frame) points to -X: left on screen.
    actor_->SetCurrentFrame(1);
    Draw(root_);
    const int y = static_cast<int>(kSize / 2.0f - kArmPixels);
    EXPECT_TRUE(Near(Pixel(kSize / 2 - 5, y), kRed));
    EXPECT_TRUE(Near(Pixel(kSize / 2 + 5, y), kGreen));
}

}  // namespace
}  // namespace rendertest
