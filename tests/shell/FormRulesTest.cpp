// The main window's rules that need no window: field of view, caption, stats, game over, frame
// time and client size.
#include "shell/layout/ClientSize.h"
#include "shell/layout/FocalLength.h"
#include "shell/session/StepClock.h"
#include "shell/layout/StatusTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct FovCase {
    int Mode;
    float Fov;
    int Width;
    int Height;
    float Expected;
};

TEST(SetFOV, GivesTheGamesFocalLengthsToTheLastBit) {
    const FovCase cases[] = {
        {1, 45, 800, 567, 90.544334f},   // the default viewer under the status bar
        {1, 45, 800, 600, 95.814102f},
        {2, 45, 800, 567, 127.752129f},  // mode 2 depends on the width only
        {0, 45, 800, 567, 90.544334f},   // the larger side is the width here, as in mode 1
    };
    for (const FovCase& c : cases) {
        EXPECT_EQ(FocalLengthForFOV(c.Mode, c.Fov, c.Width, c.Height), c.Expected)
            << "mode " << c.Mode << ", " << c.Width << " x " << c.Height;
    }
}

TEST(SetFOV, Mode1GivesThatVerticalFieldOfViewInTheCamera) {
    // The camera's view angle is 2 atan(25.4 H / (384 F)): the focal length must give back 45.
    for (const int height : {240, 567, 1000}) {
        const double f = FocalLengthForFOV(1, 45, 800, height);
        const double degrees = 2.0 * std::atan(25.4 * height / (384.0 * f)) * 180.0 / 3.14159265358979;
        EXPECT_NEAR(degrees, 45.0, 1e-4) << height;
    }
}

TEST(SetFOV, TallViewerInMode0MeasuresAlongTheHeight) {
    // Size H and aspect H/W: the same as mode 1 on a viewer whose width were H.
    EXPECT_FLOAT_EQ(FocalLengthForFOV(0, 45, 400, 800), FocalLengthForFOV(1, 45, 400, 800) * 2.0f);
}

TEST(FpsCaption, RoundsHalvesToTheEvenNeighbour) {
    const std::pair<double, const char*> cases[] = {
        {59.5, "kelmar FPS: 60"}, {60.5, "kelmar FPS: 60"}, {61.5, "kelmar FPS: 62"}, {60.49, "kelmar FPS: 60"},
        {60.51, "kelmar FPS: 61"}, {0.5, "kelmar FPS: 0"}, {0.0, "kelmar FPS: 0"},     {60.0, "kelmar FPS: 60"},
    };
    for (const auto& [fps, caption] : cases) EXPECT_EQ(FpsCaption("kelmar", fps), caption) << fps;
}

TEST(StatText, TruncatesTowardZero) {
    const std::pair<float, const char*> cases[] = {
        {99.9f, "99"}, {100.0f, "100"}, {-0.25f, "0"}, {-0.0f, "0"}, {-1.75f, "-1"}, {0.2f, "0"}, {49.999f, "49"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(StatText(value), text) << value;
}

TEST(IsGameOver, OnlyBelowZero) {
    EXPECT_FALSE(IsGameOver(0.0f));
    EXPECT_FALSE(IsGameOver(-0.0f));
    EXPECT_FALSE(IsGameOver(0.2f));
    EXPECT_TRUE(IsGameOver(-0.35f));  // 0.2 before a tick with both Eat and Water empty
    EXPECT_TRUE(IsGameOver(-std::numeric_limits<float>::denorm_min()));
}

TEST(CappedDeltaTime, OnlyLongStallsAreCut) {
    EXPECT_EQ(CappedDeltaTime(0.016), 0.016);
    EXPECT_EQ(CappedDeltaTime(0.2499), 0.2499);
    EXPECT_EQ(CappedDeltaTime(0.25), 0.25);
    EXPECT_EQ(CappedDeltaTime(0.2501), 0.25);
    EXPECT_EQ(CappedDeltaTime(30.0), 0.25);
    EXPECT_EQ(CappedDeltaTime(0.0), 0.0);
}

TEST(ClampClientSize, KeepsTheSizeWithinTheMinimumAndTheDesktop) {
    struct Case {
        int W, H, DesktopW, DesktopH;
        ClientSize Expected;
    };
    const Case cases[] = {
        {800, 600, 1280, 1024, {800, 600}},     // the default stays
        {0, 0, 1280, 1024, MinClientSize},      // zero would divide by zero
        {-5, -600, 1280, 1024, MinClientSize},
        {MinClientSize.Width, MinClientSize.Height, 1280, 1024, MinClientSize},
        {320, 240, 1280, 1024, MinClientSize},  // too narrow for the status bar
        {MinClientSize.Width + 1, MinClientSize.Height + 1, 1280, 1024, {MinClientSize.Width + 1, MinClientSize.Height + 1}},
        {4000, 3000, 1280, 1024, {1280, 1024}},
        {1280, 1024, 1280, 1024, {1280, 1024}},
        {2000, 500, 1280, 1024, {1280, 500}},   // each side on its own
        {800, 600, 200, 100, MinClientSize},    // a desktop below the minimum: the minimum wins
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampClientSize(c.W, c.H, c.DesktopW, c.DesktopH), c.Expected) << c.W << " x " << c.H;
    }
}

}  // namespace
