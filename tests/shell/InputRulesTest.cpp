// What the sticks and the look's options make of raw input.
#include "shell/input/InputRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(InputRules, WithTheDefaultsTheLookIsTheMouseItself) {
    const PlayerOptions defaults;
    for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{1, -1}, std::pair{300, 7}, std::pair{-12345, 999}}) {
        EXPECT_EQ(LookDelta(dx, dy, {0, 0}, defaults), (std::array{static_cast<float>(dx), static_cast<float>(dy)}));
    }
}

TEST(InputRules, TheSensitivityScalesAndTheInvertTurnsTheVerticalLook) {
    PlayerOptions o;
    o.MouseSensitivity = 0.5f;
    EXPECT_EQ(LookDelta(10, -4, {0, 0}, o), (std::array{5.0f, -2.0f}));
    EXPECT_EQ(LookDelta(10, -4, {2, 2}, o), (std::array{6.0f, -1.0f})) << "the pad's look is scaled as well";
    o.InvertLook = true;
    EXPECT_EQ(LookDelta(10, -4, {0, 0}, o), (std::array{5.0f, 2.0f}));
}

TEST(InputRules, TheSticksDeadZones) {
    PadState pad;
    EXPECT_EQ(PadLook(pad), (std::array{0.0f, 0.0f}));
    pad.RightX = LookDeadZone;  // resting on the zone's edge
    EXPECT_EQ(PadLook(pad), (std::array{0.0f, 0.0f}));
    pad.RightX = 1;
    EXPECT_FLOAT_EQ(PadLook(pad)[0], LookPixels);
    pad.RightX = -(1 + LookDeadZone) / 2;  // half way from the zone to the edge
    EXPECT_FLOAT_EQ(PadLook(pad)[0], -LookPixels / 2);
    pad.RightX = 0.8f;  // a diagonal past full tilt looks no faster than full tilt
    pad.RightY = 0.8f;
    EXPECT_NEAR(std::hypot(PadLook(pad)[0], PadLook(pad)[1]), LookPixels, 1e-4);

    PadState walk;
    walk.LeftY = -WalkDeadZone;
    EXPECT_FALSE(PadHolds(walk, Action::Forward));
    walk.LeftY = -WalkDeadZone - 0.01f;
    EXPECT_TRUE(PadHolds(walk, Action::Forward));
    EXPECT_FALSE(PadHolds(walk, Action::Back));
    walk.RightTrigger = 0.3f;
    EXPECT_FALSE(PadHolds(walk, Action::Sprint));
    walk.RightTrigger = 0.9f;
    EXPECT_TRUE(PadHolds(walk, Action::Sprint));
    EXPECT_EQ(AxisValue(-32768), -1.0f);
    EXPECT_EQ(AxisValue(32767), 1.0f);
}

}  // namespace
