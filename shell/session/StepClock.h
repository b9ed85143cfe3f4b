// The game's clock: frames of any length become whole steps of exactly 1/60 s, the rest carried
// to the next frame, so the per-step rules (turn rates, jumps, falling, countdowns) keep the pace
// of a 60 Hz display whatever the frame rate.
#pragma once

#include <algorithm>

inline constexpr double StepSeconds = 1.0 / 60;

// The longest frame the clock takes, seconds: after a stall (a window drag, a suspend) the game
// runs at most 15 steps at once rather than catching up on all of it.
inline constexpr double MaxDeltaTime = 0.25;

[[nodiscard]] constexpr double CappedDeltaTime(double seconds) { return std::min(seconds, MaxDeltaTime); }

class StepClock {
public:
    // Adds one frame's time (already capped) and returns how many whole steps are now due.
    [[nodiscard]] int Add(double frameSeconds);
    // How far the carried time reaches into the next step, 0 <= fraction < 1.
    [[nodiscard]] double Fraction() const { return carried_ / StepSeconds; }

private:
    double carried_ = 0;
};
