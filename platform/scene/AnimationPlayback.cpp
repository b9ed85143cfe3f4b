/*
 * Moves a frame position through its range and turns it into two frame indices and a blend weight.
 * Advance changes the position and, for a bounce, the mode; SampleAt only reads them. Nothing is
 * kept here between calls, so the caller must pass the same mode variable again for a bounce to
 * keep its direction.
 */
#include "platform/scene/AnimationPlayback.h"

#include <algorithm>
#include <cmath>

namespace scene {

namespace {

// x brought into [lo, lo + length) by whole periods.
double Wrap(double x, double lo, double length) {
    // fmod keeps the sign of x - lo, hence the added period: with lo 0 and length 10, x = -1 gives
    // 9.
    double r = std::fmod(x - lo, length);
    if (r < 0.0) r += length;
    if (r >= length) r = 0.0;  // -tiny + length rounds up to length
    return lo + r;
}

bool Loops(AnimationMode mode) { return mode == AnimationMode::aamLoop || mode == AnimationMode::aamLoopBackward; }

void Bounce(AnimationPlayback& p, AnimationMode& mode, double frames, double start, double end) {
    const double span = end - start;
    if (span <= 0.0) {
        p.Position = start;
        return;
    }
    // One round trip is a phase of 2 * span: forward in [0, span), backward in [span, 2 span).
    const double along = std::clamp(p.Position - start, 0.0, span);
    // With a range of 0..10, position 8 going forward and 5 frames to move, the phase becomes 13,
    // which is the way back at position 7.
    const double phase = mode == AnimationMode::aamBounceForward ? along : 2.0 * span - along;
    const double next = Wrap(phase + frames, 0.0, 2.0 * span);
    const bool forward = next < span;
    mode = forward ? AnimationMode::aamBounceForward : AnimationMode::aamBounceBackward;
    p.Position = start + (forward ? next : 2.0 * span - next);
}

}  // namespace

void Advance(AnimationPlayback& p, AnimationMode& mode, double frames) {
    // Written as a negation so that NaN is refused too.
    if (!(frames > 0.0) || !std::isfinite(frames)) return;
    const double start = p.StartFrame;
    const double end = std::max(p.EndFrame, p.StartFrame);
    switch (mode) {
        case AnimationMode::aamNone:
        case AnimationMode::aamExternal:
            return;
        case AnimationMode::aamPlayOnce:
            p.Position = std::min(p.Position + frames, end);
            return;
        case AnimationMode::aamLoop:
            // The extra 1 is the step from EndFrame back into StartFrame: 0..9 has a period of 10,
            // so 9.5 plus 1 frame lands on 0.5.
            p.Position = Wrap(p.Position + frames, start, end - start + 1.0);
            return;
        case AnimationMode::aamLoopBackward:
            p.Position = Wrap(p.Position - frames, start, end - start + 1.0);
            return;
        case AnimationMode::aamBounceForward:
        case AnimationMode::aamBounceBackward:
            Bounce(p, mode, frames, start, end);
            return;
    }
}

FrameSample SampleAt(const AnimationPlayback& p, AnimationMode mode, std::size_t frameCount) {
    const double last = static_cast<double>(frameCount - 1);
    const double position = std::isfinite(p.Position) ? p.Position : p.StartFrame;
    const double whole = std::floor(position);
    const double frame = std::clamp(whole, 0.0, last);
    // Clamped or not, the blend stays within [0, 1); off the frames there is nothing to blend.
    const float blend = frame == whole ? static_cast<float>(position - whole) : 0.0f;
    double next = frame + 1.0;
    // Past the range's end a loop blends towards StartFrame; the other modes blend the frame with
    // itself, which holds it.
    if (next > std::max(p.EndFrame, p.StartFrame)) next = Loops(mode) ? p.StartFrame : frame;
    next = std::clamp(next, 0.0, last);
    return {static_cast<std::size_t>(frame), static_cast<std::size_t>(next), blend};
}

}  // namespace scene
