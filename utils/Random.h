// The program's one random generator: a 32-bit linear congruential sequence, so that a seed
// always gives the same terrain, spawn and food places.
#pragma once

#include <cstdint>

// Next number from 0 to n - 1 (0 when n is 0). Advances the sequence by one step.
int Random(int n);
// Seeds the sequence from the clock.
void Randomize();
// The current seed; setting it replays the sequence from there (tests do).
[[nodiscard]] std::uint32_t RandSeed();
void SetRandSeed(std::uint32_t seed);
