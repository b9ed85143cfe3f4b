// The shared number, angle and text helpers, case tables first.
#include "utils/Random.h"
#include "utils/TarvoUtils.h"

#include "tests/TestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>
#include <vector>

namespace {

TEST(WrapAngle, TakesOneStepOnly) {
    const std::vector<std::pair<float, float>> cases = {
        {370, 10}, {725, 365}, {360, 360}, {0, 0}, {-10, 350}, {-370, -10}, {359.5f, 359.5f}, {-0.5f, 359.5f},
    };
    for (const auto& [in, out] : cases) {
        float a = in;
        WrapAngle(a);
        EXPECT_FLOAT_EQ(a, out) << "from " << in;
    }
}

struct TurnCase {
    float angle, target, rate;
    bool done;
    float after;
};

TEST(TurnTowards, RowsOfTheTurnTable) {
    const std::vector<TurnCase> cases = {
        {10, 350, 4, false, 6},     // across the seam downward (angle < 90, target > 270)
        {40, 230, 4, false, 36},    // angle < 45, target > 225
        {130, 320, 4, false, 126},  // angle < 135, target > 315
        {350, 10, 4, false, 354},   // across the seam upward (angle > 270, target < 90)
        {230, 40, 4, false, 234},   // angle > 225, target < 45
        {320, 130, 4, false, 324},  // angle > 315, target < 135
        {200, 100, 4, false, 196},  // straight down
        {150, 340, 4, false, 154},  // straight up, though the other way is shorter
        {100, 102, 4, true, 100},   // same band (25)
        {-1, 1, 4, true, -1},       // the band around 0 runs from -rate to +rate
        {99.9f, 100, 4, false, 103.9f},  // bands 24 and 25 differ
        {360, 0, 4, false, 364},    // 360 is not wrapped: row 4
    };
    for (const auto& c : cases) {
        float angle = c.angle;
        EXPECT_EQ(TurnTowards(angle, c.target, c.rate), c.done) << c.angle << " -> " << c.target;
        EXPECT_FLOAT_EQ(angle, c.after) << c.angle << " -> " << c.target;
    }
}

TEST(TurnTowards, NotANumberNeitherTurnsNorCrashes) {
    float angle = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(TurnTowards(angle, 10, 4));
    float huge = 1e30f;
    EXPECT_FALSE(TurnTowards(huge, 10, 4));
    EXPECT_FLOAT_EQ(huge, 1e30f) << "the step is lost in a huge angle";
}

TEST(ArcTan2, AbscissaComesFirst) {
    const double pi = std::numbers::pi;
    EXPECT_NEAR(static_cast<double>(ArcTan2(1, 0)), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(ArcTan2(0, 1)), pi / 2, 1e-15);
    EXPECT_NEAR(static_cast<double>(ArcTan2(-1, 0)), pi, 1e-15);
    EXPECT_NEAR(static_cast<double>(ArcTan2(0, -1)), -pi / 2, 1e-15);
    EXPECT_NEAR(static_cast<double>(ArcTan2(1, 1)), pi / 4, 1e-15);
}

TEST(Max4, LargestOfFour) {
    EXPECT_EQ(Max4(1, 3, 2, 3), 3);
    EXPECT_EQ(Max4(-5, -7, -6, -8), -5);
    EXPECT_EQ(Max4(0, 0, 0, 9), 9);
    EXPECT_EQ(Max4(4, 1, 7, 2), 7);
}

TEST(TextToBool, OnlyExactUpperCaseTrue) {
    EXPECT_TRUE(TextToBool("TRUE"));
    for (const char* s : {"True", "true", "", " TRUE", "TRUE ", "1", "FALSE"}) EXPECT_FALSE(TextToBool(s)) << s;
}

TEST(IntToText, PlainDecimal) {
    EXPECT_EQ(IntToText(-5), "-5");
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(1234567), "1234567");
    EXPECT_EQ(IntToText(std::numeric_limits<int>::min()), "-2147483648");
}

TEST(FileFound, FilesYesFoldersAndMissingNo) {
    testdata::TempDir dir;
    const auto file = dir / "Setup.ini";
    std::ofstream(file) << "x\n";
    EXPECT_TRUE(FileFound(file.string()));
    EXPECT_FALSE(FileFound((dir / "missing.ini").string()));
    EXPECT_FALSE(FileFound(dir.Path().string())) << "a folder";
    EXPECT_FALSE(FileFound(""));
    // The failed look leaves the caller's own file work unaffected.
    std::ofstream out(dir / "after.txt");
    out << "ok";
    out.close();
    EXPECT_TRUE(out.good());
    EXPECT_TRUE(FileFound((dir / "after.txt").string()));
}

TEST(Vectors, SetVec2AndAddTo) {
    TVector2f v{7, 7};
    SetVec2(v, 1.5f, -2);
    EXPECT_EQ(v[0], 1.5f);
    EXPECT_EQ(v[1], -2.0f);
    AddTo(v[1], 0.5f);
    EXPECT_EQ(v[1], -1.5f);
}

TEST(Random, StaysInRangeAndReplaysFromASeed) {
    SetRandSeed(12345);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        const int r = Random(31);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 31);
        first.push_back(r);
    }
    SetRandSeed(12345);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(Random(31), first[i]);
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(1), 0);
}

TEST(Random, KnownSequence) {
    // The sequence is part of the game: a seed names a terrain.
    SetRandSeed(0);
    EXPECT_EQ(Random(100), 0);  // seed 1
    EXPECT_EQ(RandSeed(), 1u);
    EXPECT_EQ(Random(1000), 31);  // seed 0x08088406
    EXPECT_EQ(RandSeed(), 0x08088406u);
}

}  // namespace
