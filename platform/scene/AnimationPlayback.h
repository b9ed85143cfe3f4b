// One actor's playback state (which range, where in it) and the pure steps that move and sample it.
#pragma once

#include "platform/scene/ActorAnimation.h"
#include "platform/scene/Skeleton.h"

#include <cstddef>

namespace scene {

// How the frame position moves with time. Loop runs StartFrame..EndFrame and on from EndFrame into
// StartFrame; LoopBackward the same the other way; PlayOnce stops at EndFrame; the bounce modes run
// to one end and turn round (the mode itself flips); None and External do not move (External:
// the game sets the frame).
enum class AnimationMode { aamNone, aamPlayOnce, aamLoop, aamBounceForward, aamBounceBackward, aamLoopBackward, aamExternal };

struct AnimationPlayback {
    int StartFrame = 0;
    int EndFrame = 0;  // a range ending before it starts plays StartFrame alone
    AnimationReference Reference = AnimationReference::aarSkeleton;
    double Position = 0.0;  // in frames; the whole part is the current frame
};

// Moves `playback` on by `frames` (ignored unless > 0) as `mode` says; a bounce that turns round
// switches `mode` between aamBounceForward and aamBounceBackward.
void Advance(AnimationPlayback& playback, AnimationMode& mode, double frames);

// The two frames to blend for the pose at the current position, both kept below `frameCount`
// (which must be > 0), so a range longer than the skeleton's frames cannot read past them. In the
// loop modes EndFrame blends into StartFrame; otherwise EndFrame holds.
[[nodiscard]] FrameSample SampleAt(const AnimationPlayback& playback, AnimationMode mode, std::size_t frameCount);

}  // namespace scene
