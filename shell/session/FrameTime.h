// A frame's time as the game's clock takes it (GameRun::Frame).
#pragma once

#include <algorithm>

// The longest frame the clock takes, seconds: after a stall (a window drag, a suspend) the game
// runs at most 15 steps at once rather than catching up on all of it.
inline constexpr double MaxDeltaTime = 0.25;

[[nodiscard]] constexpr double CappedDeltaTime(double seconds) { return std::min(seconds, MaxDeltaTime); }
