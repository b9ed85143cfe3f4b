// Drawing between two game steps: what moves on screen (the hero's view, the dinosaur's body and
// pose) is drawn blended from the step before the last to the last by the frame's left-over
// fraction, so a display faster than the 60 Hz steps sees smooth motion. The game's state is put
// back bit for bit after the frame.
#pragma once

#include "platform/scene/Node.h"

class TGame;

// The movers' frames after one step.
struct MoverFrames {
    scene::NodeFrame Hero;
    scene::NodeFrame Yaw;
    scene::NodeFrame Pitch;
    scene::NodeFrame Dino;
    double BodyFrame = 0;
    double HeadFrame = 0;
    int BodyStartFrame = 0;  // which animation the frames belong to
};

[[nodiscard]] MoverFrames CaptureMovers(const TGame& game);

// While it lives, the movers stand between `previous` and their present frames by `fraction`
// (0 = previous, 1 = present); its end puts the present frames back exactly.
class DrawnBetweenSteps {
public:
    DrawnBetweenSteps(TGame& game, const MoverFrames& previous, double fraction);
    ~DrawnBetweenSteps();
    DrawnBetweenSteps(const DrawnBetweenSteps&) = delete;
    DrawnBetweenSteps& operator=(const DrawnBetweenSteps&) = delete;

private:
    TGame& game_;
    MoverFrames present_;
};
