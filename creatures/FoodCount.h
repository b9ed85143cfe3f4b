// How many mushrooms a game has: the game builds them, the sounds watch them.
#pragma once

#include <cstddef>

inline constexpr std::size_t FoodCount = 40;
