// The generated sounds: the same bytes on every build, mono 16-bit at the generator's rate, their
// lengths and peaks as specified, one-shots that start and end at silence, loops without a seam.
#include "platform/audio/WavFile.h"
#include "tests/TestData.h"
#include "tools/datagen/SoundData.h"
#include "tools/datagen/SoundSynth.h"
#include "tools/datagen/WavWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

std::string FileOf(TSound s) { return (testdata::DataDir() / "Sound" / SoundFile(s)).string(); }

TEST(SoundData, TheBuildsFilesAreTheGeneratorsBytesAndTheGeneratorRepeatsItself) {
    for (const datagen::SoundRecipe& recipe : datagen::kSoundRecipes) {
        const std::vector<std::int16_t> once = datagen::MakeSound(recipe.Sound);
        EXPECT_EQ(once, datagen::MakeSound(recipe.Sound)) << SoundFile(recipe.Sound);
        EXPECT_EQ(testdata::ReadBytes(FileOf(recipe.Sound)), datagen::WavBytes(once, datagen::synth::kRate))
            << SoundFile(recipe.Sound);
    }
}

TEST(SoundData, RecipesFollowTheOrderOfTheSounds) {
    for (int i = 0; i < SoundCount; ++i) EXPECT_EQ(static_cast<int>(datagen::kSoundRecipes[static_cast<std::size_t>(i)].Sound), i);
}

TEST(SoundData, RateLengthAndPeakOfEveryFile) {
    for (const datagen::SoundRecipe& recipe : datagen::kSoundRecipes) {
        SCOPED_TRACE(SoundFile(recipe.Sound));
        const audio::Pcm pcm = audio::LoadWav(FileOf(recipe.Sound));
        EXPECT_EQ(pcm.Rate, 22050);
        const double seconds = static_cast<double>(pcm.Samples.size()) / pcm.Rate;
        EXPECT_NEAR(seconds, recipe.Seconds, 1.0 / pcm.Rate);
        // One-shots short enough to follow a footfall or a bite, loops long enough not to drone.
        if (IsLoop(recipe.Sound)) {
            EXPECT_TRUE(seconds >= 0.5 && seconds <= 10) << seconds;
        } else {
            EXPECT_TRUE(seconds >= 0.1 && seconds <= 2) << seconds;
        }
        int peak = 0;
        for (const std::int16_t s : pcm.Samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_NEAR(peak / 32767.0, recipe.Peak, 1e-3);
        EXPECT_TRUE(recipe.Peak >= 0.4f && recipe.Peak <= 0.95f) << "headroom, and loud enough to hear";
    }
}

TEST(SoundData, OneShotsStartAndEndAtSilenceLoopsJoinWithoutASeam) {
    for (const datagen::SoundRecipe& recipe : datagen::kSoundRecipes) {
        SCOPED_TRACE(SoundFile(recipe.Sound));
        const std::vector<std::int16_t> s = datagen::MakeSound(recipe.Sound);
        if (IsLoop(recipe.Sound)) {
            // The jump from the last sample into the first is no bigger than the sound's own.
            int largestStep = 0;
            for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
        } else {
            EXPECT_LT(std::abs(static_cast<int>(s.front())), 100);
            EXPECT_EQ(s.back(), 0);
        }
    }
}

TEST(SoundSynth, FiltersPassWhatTheyShouldAndNoiseIsEven) {
    namespace sy = datagen::synth;
    const sy::Signal noise = sy::WhiteNoise(22050, 5);
    double mean = 0;
    for (const float v : noise) {
        ASSERT_TRUE(v >= -1 && v <= 1);
        mean += v;
    }
    EXPECT_NEAR(mean / noise.size(), 0, 0.02);
    // A steady level passes the low-pass and is removed by the high-pass.
    const sy::Signal level(4000, 0.5f);
    EXPECT_NEAR(sy::LowPass(level, 200).back(), 0.5f, 1e-4);
    EXPECT_NEAR(sy::HighPass(level, 200).back(), 0.0f, 1e-4);
    EXPECT_EQ(sy::ToPcm({0.25f, -0.5f}, 0.5f), (std::vector<std::int16_t>{8192, -16384}));
}

}  // namespace
