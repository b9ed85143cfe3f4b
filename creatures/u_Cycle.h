// Marks in a looping clip's cycle: where a foot lands, where the jaws close.
#pragma once

#include "platform/scene/Actor.h"

#include <algorithm>
#include <cmath>

// How far the actor is through its current clip's cycle, 0..1.
[[nodiscard]] inline double CyclePhase(const scene::Actor& actor) {
    const double frames = actor.EndFrame() - actor.StartFrame() + 1;
    const double phase = frames > 0 ? (actor.FramePosition() - actor.StartFrame()) / frames : 0;
    return std::clamp(phase - std::floor(phase), 0.0, 1.0);
}

// Puts the actor `phase` (0..1) of the way through its current clip's cycle.
inline void SetCyclePhase(scene::Actor& actor, double phase) {
    actor.SetFramePosition(actor.StartFrame() + phase * (actor.EndFrame() - actor.StartFrame() + 1));
}

// Whether going from phase `from` to `to` passed `mark` (the cycle may have wrapped between).
[[nodiscard]] inline bool CrossedMark(double from, double to, double mark) {
    if (to >= from) return from < mark && mark <= to;
    return from < mark || mark <= to;
}
