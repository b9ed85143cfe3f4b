/*
 * Packs the controls held during one step into a 16-bit mask with the mouse motion beside it, and
 * later answers the game from such a step as if the controls were live. SampleStep and
 * StepControls go through the same ActionBit and KeyBit, so a bit set by one is the bit the other
 * tests. KeysOfFormat1 brings older masks into this layout.
 */
#include "shell/session/StepInput.h"

#include <cstddef>

namespace {

constexpr std::uint16_t Bit(int n) { return static_cast<std::uint16_t>(1u << n); }
// The enumerator's value picks the bit, so reordering Action or Key changes what masks already
// recorded mean.
constexpr std::uint16_t ActionBit(input::Action action) { return Bit(FirstActionBit + static_cast<int>(action)); }
constexpr std::uint16_t KeyBit(input::Key key) { return Bit(FirstKeyBit + static_cast<int>(key)); }

}  // namespace

std::uint16_t KeysOfFormat1(std::uint16_t keys) {
    using input::Action;
    // Each action's old bits: its letter's (1..4: w a s d) and its key's (5..10).
    struct OldBits {
        Action action;
        int letter;  // -1: none
        int key;
    };
    constexpr OldBits old[] = {
        {Action::Forward, 1, 5}, {Action::Back, 3, 6}, {Action::Left, 2, 7},
        {Action::Right, 4, 8},   {Action::Sprint, -1, 9}, {Action::Jump, -1, 10},
    };
    constexpr int OldF2 = 12;
    constexpr int OldF3 = 13;
    std::uint16_t now = keys & Bit(FocusBit);
    for (const OldBits& o : old) {
        // Either old bit is enough: 0x0002 (letter 1) and 0x0020 (key 5) both give Forward. The
        // test for -1 comes first because a shift by a negative count is undefined.
        if ((keys & Bit(o.key)) != 0 || (o.letter >= 0 && (keys & Bit(o.letter)) != 0)) now |= ActionBit(o.action);
    }
    if ((keys & Bit(OldF2)) != 0) now |= KeyBit(input::Key::F2);
    if ((keys & Bit(OldF3)) != 0) now |= KeyBit(input::Key::F3);
    return now;
}

StepInput SampleStep(input::Controls& live, bool focused) {
    StepInput step;
    for (std::size_t a = 0; a < input::ActionCount; ++a) {
        const auto action = static_cast<input::Action>(a);
        if (live.IsHeld(action)) step.Keys |= ActionBit(action);
    }
    for (std::size_t k = 0; k < input::KeyCount; ++k) {
        const auto key = static_cast<input::Key>(k);
        if (live.IsKeyDown(key)) step.Keys |= KeyBit(key);
    }
    if (focused) step.Keys |= Bit(FocusBit);
    std::array<float, 2> delta{0, 0};
    live.CursorPos(delta);
    step.MouseX = delta[0];
    step.MouseY = delta[1];
    return step;
}

bool StepControls::IsHeld(input::Action action) const {
    return static_cast<std::size_t>(action) < input::ActionCount && (step_.Keys & ActionBit(action)) != 0;
}

bool StepControls::IsKeyDown(input::Key key) const {
    return static_cast<std::size_t>(key) < input::KeyCount && (step_.Keys & KeyBit(key)) != 0;
}

void StepControls::CursorPos(std::array<float, 2>& Delta) {
    // The step's motion is handed out once; a second call before mouseLeft_ is set again gets
    // zero, so no motion counts twice.
    Delta = mouseLeft_ ? std::array<float, 2>{step_.MouseX, step_.MouseY} : std::array<float, 2>{0, 0};
    mouseLeft_ = false;
}
