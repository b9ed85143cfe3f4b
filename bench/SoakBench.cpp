// Two hours of game time (or as many seconds as the first argument says) of the whole game logic
// without a window, played by the soak's scripted player; prints what ran, how long it took and
// what the heap did. Exit status 1 when a check failed. Usage: grallow_soak [GAME_SECONDS [SEED]]
#include "tests/soak/SoakRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double MiB(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
    soak::SoakOptions options;
    options.GameSeconds = argc > 1 ? std::strtod(argv[1], nullptr) : 2 * 3600.0;
    options.Seed = argc > 2 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 20261219u;
    // Players who live long, and some who leave the end on the screen for minutes.
    options.MeetDinoAfterMin = 60;
    options.MeetDinoAfterMax = 600;
    options.DeadSecondsMin = 5;
    options.DeadSecondsMax = 90;

    const auto start = std::chrono::steady_clock::now();
    const soak::SoakFigures f = soak::RunSoak(options);
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("seed %u: %llu frames, %.1f s of game time (%.1f s on the clock, %llu stalls), %.1f s real time\n",
                options.Seed, static_cast<unsigned long long>(f.Frames), f.GameSeconds, f.ClockSeconds,
                static_cast<unsigned long long>(f.Stalls), real);
    std::printf("games: %d started, %d over; %llu ticks (%llu drinking), %llu bites, %llu food items eaten\n",
                f.GamesStarted, f.GamesOver, static_cast<unsigned long long>(f.Ticks),
                static_cast<unsigned long long>(f.DrinkingTicks), static_cast<unsigned long long>(f.Bites),
                static_cast<unsigned long long>(f.FoodEaten));
    std::printf("heap: peak %.2f MiB live; settled %.2f..%.2f MiB after each warm-up, at most %zu bytes above it\n",
                MiB(f.PeakLiveBytes), MiB(f.SettledBytesMin), MiB(f.SettledBytesMax), f.LateGrowthMax);
    std::printf("allocations after the warm-ups: %llu in %llu frames (%.6f per frame)\n",
                static_cast<unsigned long long>(f.LateAllocations), static_cast<unsigned long long>(f.LateFrames),
                f.LateFrames == 0 ? 0.0 : static_cast<double>(f.LateAllocations) / static_cast<double>(f.LateFrames));
    std::printf("fault: %s\n", f.Fault.empty() ? "none" : f.Fault.c_str());
    return f.Fault.empty() ? 0 : 1;
}
