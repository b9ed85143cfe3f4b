#include "platform/render/RenderScale.h"

namespace render {

namespace {

constexpr double kWindowSeconds = 0.5;
constexpr double kLowFps = 28;
constexpr double kHighFps = 33;

}  // namespace

void AutoRenderScale::Frame(double seconds) {
    if (seconds <= 0) return;
    seconds_ += seconds;
    ++frames_;
    if (seconds_ < kWindowSeconds) return;
    const double fps = frames_ / seconds_;
    seconds_ = 0;
    frames_ = 0;
    if (fps < kLowFps && step_ + 1 < kSteps.size()) {
        ++step_;
    } else if (step_ > 0) {
        // Taken as the pixels' cost alone, which the frame's other work only makes smaller.
        const double ratio = kSteps[step_] / kSteps[step_ - 1];
        if (fps * ratio * ratio > kHighFps) --step_;
    }
}

}  // namespace render
