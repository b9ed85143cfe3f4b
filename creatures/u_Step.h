// The walkers' moves against the terrain: the step (the whole move, then its X part alone, then
// its Z part alone, so that a walker slides along walls) and the hero's per-step vertical motion.
#pragma once

#include <glm/glm.hpp>

#include <optional>

class TMap;
class TShape;

// Where a walker heads this step, in the ground plane.
struct TStepTarget {
    float X = 0;
    float Z = 0;
};

// Moves Position to the first of (NewX, NewZ), (NewX, Z), (X, NewZ) that Accepted(x, z) takes;
// true when one was taken.
template <class Accept>
bool StepTries(glm::vec3& Position, float NewX, float NewZ, Accept&& Accepted) {
    if (Accepted(NewX, NewZ)) {
        Position.x = NewX;
        Position.z = NewZ;
    } else if (Accepted(NewX, Position.z)) {
        Position.x = NewX;
    } else if (Accepted(Position.x, NewZ)) {
        Position.z = NewZ;
    } else {
        return false;
    }
    return true;
}

// One step of vertical motion: an upward VertSpeed decays (one at or below 0 is cleared) unless
// Lift is given, which replaces it; feet (Y + FootOffset) above Ground drop by one fall step; then
// Y moves by VertSpeed.
void FallOneStep(float& Y, float& VertSpeed, float FootOffset, float Ground, std::optional<float> Lift = {});

// The upward speed that closes a tenth of the gap between feet (Y + FootOffset) below the ground
// at Height and that ground each step.
[[nodiscard]] float ClimbSpeed(float Height, float Y, float FootOffset);

// The rise from one ground to the next that a walker whose feet have settled can no longer step
// onto: its step height (from the origin) less the feet's offset and their settling under the
// ground. The dinosaur's 80 and -42 give 119.5.
[[nodiscard]] float UnclimbableRise(float StepHeight, float FootOffset);
