// The frame time handed to the game.
#pragma once

#include <algorithm>

// Longest step the game is given, seconds: a stall (window drag, suspend) must not carry a
// walker through a wall in one step.
inline constexpr double MaxDeltaTime = 0.25;

[[nodiscard]] constexpr double CappedDeltaTime(double seconds) { return std::min(seconds, MaxDeltaTime); }
