// The game's clock: frame times in, whole 1/60 s steps out, the rest carried.
#include "shell/session/StepClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(StepClock, FramesBecomeWholeStepsWithTheRestCarried) {
    struct Case {
        const char* name;
        double frameSeconds;
        int frames;
        std::vector<int> steps;  // due after each frame
    };
    // At 144 Hz a frame is worth 60/144 = 5/12 of a step: the third frame brings the sum to 15/12,
    // which gives one step and carries 3/12. Twelve frames make 60/12, five steps with nothing
    // left over.
    const Case cases[] = {
        {"60 Hz: one a frame", 1.0 / 60, 3, {1, 1, 1}},
        {"10 Hz: six a frame", 0.1, 2, {6, 6}},
        {"144 Hz: five in twelve frames", 1.0 / 144, 12, {0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1}},
        {"240 Hz: one in four", 1.0 / 240, 8, {0, 0, 0, 1, 0, 0, 0, 1}},
        {"the cap: fifteen", 0.25, 1, {15}},
        {"no time: none", 0, 2, {0, 0}},
        {"time running back counts as none", -0.5, 1, {0}},
    };
    for (const Case& c : cases) {
        // Each case has its own clock, since a rest carried over from the case before would shift
        // its steps.
        StepClock clock;
        std::vector<int> got;
        for (int f = 0; f < c.frames; ++f) got.push_back(clock.Add(c.frameSeconds));
        EXPECT_EQ(got, c.steps) << c.name;
        EXPECT_GE(clock.Fraction(), 0) << c.name;
        EXPECT_LT(clock.Fraction(), 1) << c.name;
    }
}

TEST(StepClock, FractionIsTheCarriedShareOfAStep) {
    StepClock clock;
    EXPECT_EQ(clock.Add(1.5 / 60), 1);
    EXPECT_NEAR(clock.Fraction(), 0.5, 1e-9);
    EXPECT_EQ(clock.Add(0.25 / 60), 0);
    EXPECT_NEAR(clock.Fraction(), 0.75, 1e-9);
}

// Neither 1/144 nor 1/240 is exact in binary, so rounding errors could add up over the 518,400 or
// 864,000 frames of an hour. The count is compared exactly: one step lost or gained fails.
TEST(StepClock, AnHourOfFastFramesKeepsItsCount) {
    for (const double hz : {144.0, 240.0, 30.0}) {
        StepClock clock;
        long steps = 0;
        const long frames = static_cast<long>(3600 * hz);
        for (long f = 0; f < frames; ++f) steps += clock.Add(1.0 / hz);
        EXPECT_EQ(steps, 3600L * 60) << hz << " Hz";
    }
}

}  // namespace
