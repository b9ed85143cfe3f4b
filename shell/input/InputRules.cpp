#include "shell/input/InputRules.h"

#include <algorithm>
#include <cmath>

float AxisValue(std::int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

bool PadHolds(const PadState& pad, Action action) {
    switch (action) {
        case Action::Forward: return pad.LeftY < -WalkDeadZone;
        case Action::Back: return pad.LeftY > WalkDeadZone;
        case Action::Left: return pad.LeftX < -WalkDeadZone;
        case Action::Right: return pad.LeftX > WalkDeadZone;
        case Action::Sprint:
            return pad.LeftShoulder || pad.RightShoulder || pad.LeftTrigger > WalkDeadZone ||
                   pad.RightTrigger > WalkDeadZone;
        case Action::Jump: return pad.A;
    }
    return false;
}

std::array<float, 2> PadLook(const PadState& pad) {
    // A round dead zone, and the tilt beyond it scaled from 0 so that the look starts smoothly.
    const float tilt = std::hypot(pad.RightX, pad.RightY);
    if (tilt <= LookDeadZone) return {0, 0};
    const float beyond = (std::min(tilt, 1.0f) - LookDeadZone) / (1 - LookDeadZone);
    const float scale = LookPixels * beyond / tilt;
    return {pad.RightX * scale, pad.RightY * scale};
}

std::array<float, 2> LookDelta(int mouseDx, int mouseDy, const std::array<float, 2>& pad,
                               const PlayerOptions& options) {
    const float dx = (static_cast<float>(mouseDx) + pad[0]) * options.MouseSensitivity;
    const float dy = (static_cast<float>(mouseDy) + pad[1]) * options.MouseSensitivity;
    return {dx, options.InvertLook ? -dy : dy};
}
