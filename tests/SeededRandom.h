// A fixture's first member: seeds the game's generator, so that the members after it (a map, a
// hero, a game) draw the same numbers on every run.
#pragma once

#include "utils/Random.h"

#include <cstdint>

struct SeededRandom {
    explicit SeededRandom(std::uint32_t seed) { SetRandSeed(seed); }
};
