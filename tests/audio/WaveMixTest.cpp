// The game's sound through a real OpenAL Soft mix, recorded by its wave-file backend: a dinosaur
// walking towards a standing hero gets louder, SoundVolume 0 silences every effect, and the pause
// holds every sound.
#include "shell/SoundPlayer.h"
#include "tests/TestData.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace {

namespace fs = std::filesystem;

// OpenAL reads its configuration once a process, at its first call: one wave file per process.
const fs::path& WaveFile() {
    static const fs::path file = [] {
        const fs::path dir = fs::temp_directory_path() / ("grallow-wave-" + std::to_string(getpid()));
        fs::create_directories(dir);
        std::ofstream conf(dir / "alsoft.conf");
        conf << "[general]\nchannels=stereo\nfrequency=22050\nsample-type=int16\ndither=false\n"
                "output-limiter=false\nhrtf=false\n[wave]\nfile="
             << (dir / "mix.wav").string() << "\n";
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
        return dir / "mix.wav";
    }();
    return file;
}

// The recorded mix as the largest of its two channels, one value per sample frame.
std::vector<int> Recorded() {
    SDL_AudioSpec layout{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(WaveFile().c_str(), &layout, &data, &length) == nullptr) {
        ADD_FAILURE() << "the wave backend's file: " << SDL_GetError();
        return {};
    }
    EXPECT_EQ(layout.format, AUDIO_S16LSB);
    EXPECT_EQ(layout.channels, 2);
    std::vector<int> frames(length / 4);
    const auto* s = reinterpret_cast<const std::int16_t*>(data);
    for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = std::max(std::abs(s[2 * i]), std::abs(s[2 * i + 1]));
    SDL_FreeWAV(data);
    return frames;
}

int PeakOf(const std::vector<int>& frames, double from, double to) {
    const auto a = frames.begin() + static_cast<std::ptrdiff_t>(from * static_cast<double>(frames.size()));
    const auto b = frames.begin() + static_cast<std::ptrdiff_t>(to * static_cast<double>(frames.size()));
    return a < b ? *std::max_element(a, b) : 0;
}

// The hero at the origin looking along -Z; the dinosaur walking in from `from` to `to` units ahead
// in `seconds` of game steps, each step played when its time has come, as the game plays them.
// With `pauseSeconds` the game pauses that long halfway, no step running meanwhile.
void PlayApproach(TSoundVolumes volumes, float from, float to, double seconds, bool hurtingHero,
                  double pauseSeconds = 0) {
    (void)WaveFile();
    auto player = std::make_unique<SoundPlayer>((testdata::DataDir() / "Sound").string() + "/", volumes);
    ASSERT_FALSE(player->Silent()) << "the wave backend opened no device";
    TSoundView v;
    v.Ear.Position = {0, 77, 0};
    v.DinoGait = TGait::Walk;
    v.Live = hurtingHero ? 10 : 100;
    v.InWater = hurtingHero;
    const int steps = static_cast<int>(seconds * 60);
    auto start = std::chrono::steady_clock::now();
    for (int k = 0; k <= steps; ++k) {
        if (pauseSeconds > 0 && k == steps / 2) {
            player->SetPaused(true);
            const auto pause = std::chrono::microseconds(static_cast<std::int64_t>(pauseSeconds * 1e6));
            std::this_thread::sleep_for(pause);
            player->SetPaused(false);
            start += pause;
        }
        const float z = -(from + (to - from) * static_cast<float>(k) / static_cast<float>(steps));
        v.DinoFeet = {0, 0, z};
        v.DinoHead = {0, 82, z + 90};
        v.DinoPhase = std::fmod(k / 60.0 / 0.9, 1.0);  // the walk cycle: 30 frames of 30 ms
        if (hurtingHero && k % 30 == 0) {
            v.HurtCooldown = 5 - v.HurtCooldown;  // a bite every other time
            v.Food[0].x = static_cast<float>(k);  // and a mushroom eaten
        }
        player->Step(v);
        std::this_thread::sleep_until(start + std::chrono::microseconds(1000000 * (k + 1) / 60));
    }
    player.reset();  // closes the device: the file is complete
}

TEST(WaveMix, ADinosaurWalkingTowardsAStandingHeroGetsLouder) {
    PlayApproach({0, 1}, 2400, 1300, 4.5, false);
    const std::vector<int> mix = Recorded();
    ASSERT_GT(mix.size(), 22050u * 4);
    const int early = PeakOf(mix, 0.0, 0.3);
    const int middle = PeakOf(mix, 0.35, 0.65);
    const int late = PeakOf(mix, 0.7, 1.0);
    std::printf("footfall peaks: early %d, middle %d, late %d\n", early, middle, late);
    // Inverse distance: from about 2300 to about 1350 units the footfalls are 1.7 times as loud.
    EXPECT_GT(early, 100) << "the far footfalls are heard";
    EXPECT_LT(early, middle);
    EXPECT_LT(middle, late);
    EXPECT_GT(static_cast<double>(late) / early, 1.4) << "early " << early << ", late " << late;
}

TEST(WaveMix, SoundVolumeZeroGivesSilenceFromTheEffects) {
    PlayApproach({0, 0}, 600, 150, 1.5, true);
    const std::vector<int> silent = Recorded();
    ASSERT_GT(silent.size(), 22050u);
    EXPECT_EQ(PeakOf(silent, 0, 1), 0) << "footfalls, snaps, crunches, water and heartbeat at volume 0";
    // The same at full volume is loud, so the silence was the setting's.
    PlayApproach({0, 1}, 600, 150, 1.5, true);
    EXPECT_GT(PeakOf(Recorded(), 0, 1), 3000);
}

TEST(WaveMix, ThePauseHoldsEverySoundAndTheGamePlaysThemOnAfterIt) {
    // Footfalls, snaps, crunches, the water and the heartbeat: 0.75 s, a pause of 1.5 s, 0.75 s.
    PlayApproach({0, 1}, 600, 150, 1.5, true, 1.5);
    const std::vector<int> mix = Recorded();
    ASSERT_GT(mix.size(), 22050u * 2);
    EXPECT_GT(PeakOf(mix, 0.05, 0.22), 3000) << "before the pause";
    EXPECT_EQ(PeakOf(mix, 0.32, 0.68), 0) << "during the pause";
    EXPECT_GT(PeakOf(mix, 0.8, 1.0), 3000) << "after it";
}

}  // namespace
