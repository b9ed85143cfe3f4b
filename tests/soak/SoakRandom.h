// The soak's own random numbers (splitmix64), apart from the game's generator, so that the scripted
// player and the frame times do not shift the game's draws, and a seed replays the same run.
#pragma once

#include <cstdint>

namespace soak {

class SoakRandom {
public:
    explicit SoakRandom(std::uint64_t seed) : state_(seed) {}

    [[nodiscard]] std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi).
    [[nodiscard]] double Uniform(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53;
    }
    [[nodiscard]] bool Chance(double p) { return Uniform(0, 1) < p; }
    // 0 to n - 1; n > 0.
    [[nodiscard]] int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

}  // namespace soak
