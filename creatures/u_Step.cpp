#include "creatures/u_Step.h"

#include "terrain/u_Map.h"
#include "utils/Wide.h"

namespace {
constexpr Wide VertSpeedDecay = 0.25L;  // units per step, per step
constexpr Wide FallPerStep = 2.0L;
// Closing a tenth of the gap a step against the decay, the feet settle 2.5 units below the ground.
constexpr Wide ClimbDivisor = 10;
}  // namespace

void FallOneStep(float& Y, float& VertSpeed, float FootOffset, float Ground, std::optional<float> Lift) {
    if (Lift) {
        VertSpeed = *Lift;
    } else if (VertSpeed > 0) {
        VertSpeed = static_cast<float>(VertSpeed - VertSpeedDecay);
    } else {
        VertSpeed = 0;
    }
    if (static_cast<Wide>(Y) + FootOffset > Ground) Y = static_cast<float>(Y - FallPerStep);
    Y = static_cast<float>(static_cast<Wide>(Y) + VertSpeed);
}

float ClimbSpeed(float Height, float Y, float FootOffset) {
    return static_cast<float>((static_cast<Wide>(Height) - Y - FootOffset) / ClimbDivisor);
}

float UnclimbableRise(float StepHeight, float FootOffset) {
    // Where a tenth of the gap a frame just meets the decay.
    const Wide settling = VertSpeedDecay * ClimbDivisor;
    return static_cast<float>(static_cast<Wide>(StepHeight) - FootOffset - settling);
}
