#include "shell/session/StepInput.h"

#include <cctype>

namespace {
constexpr std::uint16_t Bit(int n) { return static_cast<std::uint16_t>(1u << n); }
}  // namespace

StepInput SampleStep(input::Controls& live, bool focused) {
    StepInput step;
    for (int k = 0; k < KeyCount; ++k) {
        if (live.IsKeyDown(static_cast<input::Key>(k))) step.Keys |= Bit(FirstKeyBit + k);
    }
    for (std::size_t i = 0; i < StepLetters.size(); ++i) {
        if (live.IsCharKeyDown(StepLetters[i])) step.Keys |= Bit(FirstLetterBit + static_cast<int>(i));
    }
    if (focused) step.Keys |= Bit(FocusBit);
    std::array<float, 2> delta{0, 0};
    live.CursorPos(delta);
    step.MouseX = delta[0];
    step.MouseY = delta[1];
    return step;
}

bool StepControls::IsKeyDown(input::Key key) const {
    const int k = static_cast<int>(key);
    return k >= 0 && k < KeyCount && (step_.Keys & Bit(FirstKeyBit + k)) != 0;
}

bool StepControls::IsCharKeyDown(char c) const {
    const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t i = 0; i < StepLetters.size(); ++i) {
        if (StepLetters[i] == lower) return (step_.Keys & Bit(FirstLetterBit + static_cast<int>(i))) != 0;
    }
    return false;
}

void StepControls::CursorPos(std::array<float, 2>& Delta) {
    Delta = mouseLeft_ ? std::array<float, 2>{step_.MouseX, step_.MouseY} : std::array<float, 2>{0, 0};
    mouseLeft_ = false;
}
