// How the dinosaur's footfalls stand against the wind at the default volumes, through a real
// OpenAL Soft mix recorded by its wave-file backend: build/bench/grallow_mix_levels [FOLDER [FROM]].
// The dinosaur walks in from FROM units (default 2,400) to the hero at 240 units a second; the footfalls alone, the wind alone,
// the water loop alone and all together (footfalls and wind, as heard) are recorded side by side
// (each in a process of its own: OpenAL reads its configuration once a process) and compared band by band of distance. The recordings stay in
// FOLDER (default: a new folder under /tmp).
#include "shell/SoundPlayer.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr float WalkSpeed = 240;  // units a second
// Where the walk starts and how long it takes; set once from the command line.
float From = 2400;
double Seconds = From / WalkSpeed;
constexpr int Rate = 22050;

enum class Part { Footfalls, Wind, Water, Together };

// Plays one part of the scene in real time into `wav`, at the default volumes (10 and 10).
void Record(Part part, const fs::path& wav) {
    const fs::path conf = wav.string() + ".conf";
    std::ofstream(conf) << "[general]\nchannels=stereo\nfrequency=" << Rate
                        << "\nsample-type=int16\ndither=false\noutput-limiter=false\nhrtf=false\n[wave]\nfile="
                        << wav.string() << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    const TSoundVolumes defaults{VolumeGain(10), VolumeGain(10)};
    // The parts apart: the other volume at 0; together, as the player hears it.
    TSoundVolumes volumes{part == Part::Wind ? defaults.Music : 0, part == Part::Wind ? 0 : defaults.Effects};
    if (part == Part::Together) volumes = defaults;
    SoundPlayer player(std::string(GRALLOW_DATA_DIR) + "/Sound/", volumes);
    if (player.Silent()) std::exit(2);
    TSoundView v;
    v.Ear.Position = {0, 77, 0};
    v.DinoGait = TGait::Walk;
    v.DinoActive = part == Part::Footfalls || part == Part::Together;
    v.InWater = part == Part::Water;
    const int steps = static_cast<int>(Seconds * 60);
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k <= steps; ++k) {
        const float z = -From * (1 - static_cast<float>(k) / static_cast<float>(steps));
        v.DinoFeet = {0, 0, z};
        v.DinoHead = {0, 82, z + 90};
        v.DinoPhase = std::fmod(k / 60.0 / 0.9, 1.0);  // the walk cycle: 30 frames of 30 ms
        player.Step(v);
        std::this_thread::sleep_until(start + std::chrono::microseconds(1000000 * (k + 1) / 60));
    }
}

// The recording as the larger of its two channels, one value per sample frame, 0..1.
std::vector<double> Samples(const fs::path& wav) {
    SDL_AudioSpec layout{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(wav.c_str(), &layout, &data, &length) == nullptr) {
        std::fprintf(stderr, "%s: %s\n", wav.c_str(), SDL_GetError());
        std::exit(1);
    }
    std::vector<double> frames(length / 4);
    const auto* s = reinterpret_cast<const std::int16_t*>(data);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i] = std::max(std::abs(s[2 * i]), std::abs(s[2 * i + 1])) / 32768.0;
    }
    SDL_FreeWAV(data);
    return frames;
}

double Peak(const std::vector<double>& s, std::size_t a, std::size_t b) {
    double p = 0;
    for (std::size_t i = a; i < b && i < s.size(); ++i) p = std::max(p, s[i]);
    return p;
}

double Rms(const std::vector<double>& s, std::size_t a, std::size_t b) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = a; i < b && i < s.size(); ++i, ++n) sum += s[i] * s[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

double Db(double ratio) { return 20 * std::log10(std::max(ratio, 1e-9)); }

}  // namespace

int main(int argc, char** argv) {
    const fs::path dir =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / ("grallow-mix-" + std::to_string(getpid()));
    fs::create_directories(dir);
    if (argc > 2) {
        From = std::max(400.0f, static_cast<float>(std::atof(argv[2])));
        Seconds = From / WalkSpeed;
    }
    const Part parts[] = {Part::Footfalls, Part::Wind, Part::Water, Part::Together};
    const char* names[] = {"footfalls.wav", "wind.wav", "water.wav", "together.wav"};
    std::vector<pid_t> children;
    for (int i = 0; i < 4; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            Record(parts[i], dir / names[i]);
            _exit(0);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "a recording failed (status %d): no wave backend?\n", status);
            return 1;
        }
    }
    const std::vector<double> steps = Samples(dir / names[0]);
    const std::vector<double> wind = Samples(dir / names[1]);
    const std::vector<double> water = Samples(dir / names[2]);
    const std::vector<double> together = Samples(dir / names[3]);
    std::printf("recordings in %s; default volumes; levels of full scale\n", dir.c_str());
    std::printf("%-13s %10s %10s %10s %14s %10s\n", "distance", "footfall", "wind peak", "wind RMS", "footfall/wind",
                "together");
    // Bands of 400 units, as the dinosaur covers them at 240 units a second.
    const double band = 400.0 / From * Seconds;
    for (int k = 0; k < static_cast<int>(From / 400); ++k) {
        const auto a = static_cast<std::size_t>(k * band * Rate);
        const auto b = static_cast<std::size_t>((k + 1) * band * Rate);
        const double f = Peak(steps, a, b);
        const double w = Peak(wind, a, b);
        std::printf("%5.0f-%-5.0f %10.4f %10.4f %10.4f %+11.1f dB %10.4f\n", From - 400.0 * k, From - 400.0 * (k + 1), f,
                    w, Rms(wind, a, b), Db(f / w), Peak(together, a, b));
    }
    const std::size_t n = std::min(wind.size(), water.size());
    std::printf("water loop RMS %.4f, wind RMS %.4f (%+.1f dB)\n", Rms(water, 0, n), Rms(wind, 0, n),
                Db(Rms(water, 0, n) / Rms(wind, 0, n)));
    return 0;
}
