// A frame of the game as the window runs it: the frame's time becomes fixed steps, and the frame
// is drawn between the last two of them. Shared by the window, the soak and the tests.
#pragma once

#include "shell/DrawnPose.h"
#include "shell/StepClock.h"

#include <utility>

class GameFrames {
public:
    explicit GameFrames(const TGame& game) : beforeLastStep_(CaptureMovers(game)) {}

    // Runs `step` (one fixed step of the game) as often as the frame's time, capped, and the
    // carried rest hold; returns how often.
    template <class Step>
    int Advance(const TGame& game, double frameSeconds, Step&& step) {
        const int steps = clock_.Add(frameSeconds);
        for (int i = 0; i < steps; ++i) {
            if (i == steps - 1) beforeLastStep_ = CaptureMovers(game);  // only the last step is blended
            step();
        }
        return steps;
    }

    // The window's frame: as Advance, but while `paused` the frame's time is let go and no step
    // runs, so nothing is owed on resuming and the frame is drawn as the last one was.
    template <class Step>
    int Frame(const TGame& game, double frameSeconds, bool paused, Step&& step) {
        return paused ? 0 : Advance(game, frameSeconds, std::forward<Step>(step));
    }

    // The movers placed for drawing this frame, while the returned object lives.
    [[nodiscard]] DrawnBetweenSteps Drawn(TGame& game) const { return {game, beforeLastStep_, clock_.Fraction()}; }

    [[nodiscard]] double Fraction() const { return clock_.Fraction(); }
    [[nodiscard]] const MoverFrames& BeforeLastStep() const { return beforeLastStep_; }

private:
    StepClock clock_;
    MoverFrames beforeLastStep_;
};
