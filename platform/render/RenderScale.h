// The automatic render scale: the 3-D view drawn at a share of the window's pixels (each way)
// that holds about 30 frames a second, lowered and raised a step at a time. No GL here, so the
// rules are tested alone.
#pragma once

#include <array>
#include <cstddef>

namespace render {

class AutoRenderScale {
public:
    // The steps it moves through, from every pixel down to 0.4 of them each way.
    static constexpr std::array<float, 7> kSteps{1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f};
    static constexpr double kAimFps = 30;

    // One frame shown `seconds` after the last. Every half second of frames it may move a step:
    // down while under 28 frames a second, up when the step above, whose pixels cost that much
    // more, would still make 33.
    void Frame(double seconds);
    [[nodiscard]] float Scale() const { return kSteps[step_]; }

private:
    std::size_t step_ = 0;
    double seconds_ = 0;
    int frames_ = 0;
};

}  // namespace render
