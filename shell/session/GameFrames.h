// A frame of the game as the window runs it: the frame's time becomes fixed steps, and the frame
// is drawn Fraction() of the way between the last two of them. Shared by the window, the soak and
// the tests.
#pragma once

#include "shell/session/Movers.h"
#include "shell/session/StepClock.h"

#include <utility>

class GameFrames {
public:
    explicit GameFrames(TGame& game) { KeepMoverFrames(game); }

    // Runs `step` (one fixed step of the game) as often as the frame's time, capped, and the
    // carried rest hold, until a step builds a new world (Restart); returns how often.
    template <class Step>
    int Advance(TGame& game, double frameSeconds, Step&& step) {
        const int steps = clock_.Add(frameSeconds);
        restarted_ = false;
        int taken = 0;
        while (taken < steps && !restarted_) {
            if (taken == steps - 1) KeepMoverFrames(game);  // only the last step is blended
            step();
            ++taken;
        }
        return taken;
    }

    // The window's frame: as Advance, but while `paused` the frame's time is let go and no step
    // runs, so nothing is owed on resuming and the frame is drawn as the last one was.
    template <class Step>
    int Frame(TGame& game, double frameSeconds, bool paused, Step&& step) {
        return paused ? 0 : Advance(game, frameSeconds, std::forward<Step>(step));
    }

    // A new world: nothing of the old one is drawn between the new one's steps. May be called
    // from within a step of Advance (a replay's new game): the frame's other steps are then let
    // go, so a frame builds one game at most and the window answers between any two.
    void Restart(TGame& game) {
        clock_ = {};
        restarted_ = true;
        KeepMoverFrames(game);
    }

    // How far between the last two steps this frame is drawn: scene::Node::FrameBetween's t.
    [[nodiscard]] double Fraction() const { return clock_.Fraction(); }

private:
    StepClock clock_;
    bool restarted_ = false;
};
