// Sound files as the game reads them: samples and rate of a good file, and a LoadError naming the
// file for every kind of bad one.
#include "platform/audio/WavFile.h"
#include "tests/ExpectLoadError.h"
#include "tests/TestData.h"
#include "tools/datagen/WavWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Covers both signs and values near the 16-bit limits. A byte-order mistake would show too: 1200
// is 0x04B0, which swapped reads as -20476.
const std::vector<std::int16_t> kSamples = {0, 1200, -32767, 32767, -5, 7};

TEST(WavFile, ReadsMono16BitSamplesAndRate) {
    testdata::TempDir dir;
    testdata::WriteBytes(dir / "a.wav", datagen::WavBytes(kSamples, 11025));
    const audio::Pcm pcm = audio::LoadWav((dir / "a.wav").string());
    EXPECT_EQ(pcm.Rate, 11025);
    EXPECT_EQ(pcm.Samples, kSamples);
}

// Each case writes one bad file and checks that the error names its path and contains the expected
// reason.
TEST(WavFile, BadFilesAreLoadErrorsNamingTheFile) {
    testdata::TempDir dir;
    // Starts from a fresh valid file on each call, so a case carries only its own damage.
    const auto patched = [](std::function<void(std::vector<std::uint8_t>&)> change) {
        std::vector<std::uint8_t> bytes = datagen::WavBytes(kSamples, 22050);
        change(bytes);
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // The patches use offsets in the 44-byte WAV header: 22 is the channel count, 32 the bytes per
    // sample frame, 34 the bits per sample. Offset 32 changes along with the others to keep the
    // header consistent: two channels of two bytes make 4, one 8-bit channel makes 1. Offset 43 is
    // the top byte of the little-endian data size, so 0xC0 there claims over 3,221,000,000 bytes.
    // Truncating removes three bytes but leaves the stated size alone.
    const std::vector<Case> cases = {
        {"garbage.wav", testdata::RandomBytes(300, 9), "not a readable WAV file"},
        {"empty.wav", {}, "not a readable WAV file"},
        {"stereo.wav", patched([](auto& b) { b[22] = 2; b[32] = 4; }), "not mono 16-bit PCM"},
        {"eightbit.wav", patched([](auto& b) { b[34] = 8; b[32] = 1; }), "not mono 16-bit PCM"},
        {"nosamples.wav", datagen::WavBytes({}, 22050), ""},
        // A data chunk claiming 3 GB in a file of a few bytes: refused before anything is allocated.
        {"claims.wav", patched([](auto& b) { b[43] = 0xC0; }), "runs past the end"},
        {"truncated.wav", patched([](auto& b) { b.resize(b.size() - 3); }), "runs past the end"},
    };
    for (const Case& c : cases) {
        testdata::WriteBytes(dir / c.name, c.bytes);
        const std::string path = (dir / c.name).string();
        // The note names the case, because every case would fail at this same line.
        const auto error = testdata::ExpectLoadError([&] { (void)audio::LoadWav(path); }, std::string(c.name) + " was read");
        EXPECT_EQ(error.File, path);
        EXPECT_NE(error.Reason.find(c.reason), std::string::npos) << c.name << ": " << error.What;
    }
}

TEST(WavFile, AMissingFileOrAFolderIsRefused) {
    testdata::TempDir dir;
    // A folder exists under the right name, so checking existence alone would not refuse it.
    std::filesystem::create_directory(dir / "folder.wav");
    for (const char* name : {"missing.wav", "folder.wav"}) {
        const std::string path = (dir / name).string();
        EXPECT_EQ(testdata::ExpectLoadError([&] { (void)audio::LoadWav(path); }).File, path);
    }
}

}  // namespace
