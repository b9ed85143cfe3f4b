#include "shell/session/StepClock.h"

namespace {
// Frame times that add up to a whole number of steps (six frames at 10 Hz, 12 at 144 Hz) may fall
// a rounding error short; that much still counts as reaching the step.
constexpr double Tolerance = 1e-9;
}  // namespace

int StepClock::Add(double frameSeconds) {
    if (frameSeconds > 0) carried_ += frameSeconds;
    int steps = 0;
    while (carried_ + Tolerance >= StepSeconds) {
        carried_ -= StepSeconds;
        ++steps;
    }
    if (carried_ < 0) carried_ = 0;
    return steps;
}
