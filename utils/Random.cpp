/*
 * Steps one shared 32-bit state, which starts at 0 unless seeded, so results depend on call order.
 */
#include "utils/Random.h"

#include <chrono>

namespace {
std::uint32_t seedState = 0;
}

int Random(int n) {
    // Wraps modulo 2^32: state 0 becomes 1, and Random(6) then returns 0.
    seedState = seedState * 0x08088405u + 1u;
    // The upper half of seed * n: uniform in 0..n-1 without a division.
    return static_cast<int>((static_cast<std::uint64_t>(seedState) * static_cast<std::uint32_t>(n)) >> 32);
}

void Randomize() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                       std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the high half in so that both halves affect the seed.
    seedState = static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

std::uint32_t RandSeed() { return seedState; }

void SetRandSeed(std::uint32_t seed) { seedState = seed; }
