// The automatic render scale's steps, from frame times alone.
#include "platform/render/RenderScale.h"

#include <gtest/gtest.h>

namespace {

using render::AutoRenderScale;

// Feeds `seconds` of frames at `fps`.
void Play(AutoRenderScale& scale, double fps, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / fps) scale.Frame(1.0 / fps);
}

TEST(AutoRenderScale, StartsAtEveryPixelAndStaysThereAtSpeed) {
    AutoRenderScale scale;
    EXPECT_EQ(scale.Scale(), 1.0f);
    Play(scale, 60, 10);
    EXPECT_EQ(scale.Scale(), 1.0f);
}

TEST(AutoRenderScale, StepsDownWhileSlowAndNoFurtherThanItsLeast) {
    AutoRenderScale scale;
    Play(scale, 20, 0.6);
    EXPECT_EQ(scale.Scale(), 0.9f) << "one step a half second";
    Play(scale, 5, 30);
    EXPECT_EQ(scale.Scale(), AutoRenderScale::kSteps.back());
}

// The frame's cost taken to follow the pixels drawn: the scale settles where it holds the aim.
TEST(AutoRenderScale, SettlesWhereThePixelsCostHoldsAboutThirtyFrames) {
    const double fullFps = 12;  // a big window on a slow machine
    AutoRenderScale scale;
    for (int i = 0; i < 200; ++i) {
        const double s = scale.Scale();
        scale.Frame(1.0 / (fullFps / (s * s)));
    }
    const float settled = scale.Scale();
    const double fps = fullFps / (settled * settled);
    EXPECT_GE(fps, 28);
    EXPECT_LT(settled, 0.7f);
    for (int i = 0; i < 200; ++i) scale.Frame(1.0 / (fullFps / (scale.Scale() * scale.Scale())));
    EXPECT_EQ(scale.Scale(), settled) << "it does not swing between two steps";
}

TEST(AutoRenderScale, StepsUpAgainWhenTheFramesGetCheap) {
    AutoRenderScale scale;
    Play(scale, 10, 5);
    ASSERT_LT(scale.Scale(), 1.0f);
    Play(scale, 60, 10);
    EXPECT_EQ(scale.Scale(), 1.0f);
}

}  // namespace
