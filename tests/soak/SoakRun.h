// A long run of the whole game logic without a window: real games built from the generated data,
// driven frame by frame as the shell drives them, played by a scripted player and checked after
// every frame. When a game is over the player watches the end for a while (the shell keeps
// running the dead game), then quits and starts again: a new game, as a new process would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class TGame;

namespace soak {

struct SoakOptions {
    std::uint32_t Seed = 1;  // the first game's terrain; with it the player, the frame times, later games
    double GameSeconds = 240;  // the sum of the frame times to run
    // Each game's player goes for the dinosaur after a time drawn from this range.
    double MeetDinoAfterMin = 60;
    double MeetDinoAfterMax = 300;
    // How long the player watches a game that is over before starting again.
    double DeadSecondsMin = 5;
    double DeadSecondsMax = 60;
    // Called after every frame, before the checks, with the run's frame number (tests break the
    // world here to see the checks answer).
    std::function<void(TGame&, std::uint64_t)> AfterFrame;
};

// A game's first frames, in which the heap may still settle (the route lists grow).
inline constexpr std::uint64_t WarmUpFrames = 600;
// Per game after its warm-up: at most this many heap allocations (the dinosaur's route list may
// still grow a few times), and the heap at most this far above where the warm-up left it.
inline constexpr std::uint64_t LateAllocationLimit = 32;
inline constexpr std::size_t LiveHeapSlack = 64 * 1024;

struct SoakFigures {
    std::uint64_t Frames = 0;
    double GameSeconds = 0;  // summed frame times
    double ClockSeconds = 0;  // the simulated wall clock, stalls in full
    std::uint64_t Stalls = 0;  // frames longer than the frame-time cap
    int GamesStarted = 0;
    int GamesOver = 0;
    std::uint64_t Ticks = 0;          // 300 ms metabolism steps
    std::uint64_t DrinkingTicks = 0;  // of them, standing in water while not full
    std::uint64_t Bites = 0;
    std::uint64_t FoodEaten = 0;
    std::uint64_t LateFrames = 0;  // frames after each game's warm-up
    std::uint64_t LateAllocations = 0;  // heap allocations in the game's steps of those frames
    std::size_t PeakLiveBytes = 0;  // the most the heap held, game building included
    std::size_t SettledBytesMin = 0;  // the heap after each game's warm-up: the least and the most
    std::size_t SettledBytesMax = 0;
    std::size_t LateGrowthMax = 0;  // the most the heap rose above that within a game
    float LastHeroX = 0;  // where the run ended, to compare runs
    float LastHeroZ = 0;
    // Empty when every check held; otherwise the seed, game, frame, game time and the broken value.
    std::string Fault;
};

// Runs until Options.GameSeconds of game time have passed or a check fails. Changes the current
// directory while it runs and puts it back. Throws what building a game throws.
[[nodiscard]] SoakFigures RunSoak(const SoakOptions& Options);

}  // namespace soak
