// What the game reads in one step through input::Controls, as a value: the actions held (tapped
// keys count as held), F2 and F3, the mouse motion spent in the step and the focus. A recording
// stores these; a replay answers the game from them.
#pragma once

#include "platform/input/Controls.h"

#include <array>
#include <bit>
#include <cstdint>

struct StepInput {
    // Bit 0 the focus, 1..6 the actions of input::Action in their order, 7 and 8 the keys of
    // input::Key: the bits held most often come first, so a recording spends the fewest bytes on
    // them.
    std::uint16_t Keys = 0;
    float MouseX = 0;
    float MouseY = 0;

    // Bit for bit: -0 is not +0 here, since the game would not turn the same by them.
    friend bool operator==(const StepInput& a, const StepInput& b) {
        return a.Keys == b.Keys && std::bit_cast<std::uint32_t>(a.MouseX) == std::bit_cast<std::uint32_t>(b.MouseX) &&
               std::bit_cast<std::uint32_t>(a.MouseY) == std::bit_cast<std::uint32_t>(b.MouseY);
    }
};

inline constexpr int FocusBit = 0;
inline constexpr int FirstActionBit = 1;
inline constexpr int FirstKeyBit = FirstActionBit + static_cast<int>(input::ActionCount);
inline constexpr std::uint16_t StepInputBits = (1u << (FirstKeyBit + input::KeyCount)) - 1;

// The first recordings' keys (format 1): bit 0 the focus, 1..4 the letters w a s d, 5..13 Up,
// Down, Left, Right, Shift, Space, Escape, F2, F3.
inline constexpr std::uint16_t Format1Bits = (1u << 14) - 1;
// Those keys as today's: an action is held when its arrow or its letter was (the game always
// asked for both and took either), Escape goes (no game code reads it).
[[nodiscard]] std::uint16_t KeysOfFormat1(std::uint16_t keys);

// Asks `live` once for everything the game may read in a step (the mouse motion is spent).
[[nodiscard]] StepInput SampleStep(input::Controls& live, bool focused);

// The game's controls answered from one step's input: actions and keys as recorded, the mouse
// motion handed out once in the step, then (0, 0) as the live controls do.
class StepControls : public input::Controls {
public:
    void Set(const StepInput& step) {
        step_ = step;
        mouseLeft_ = true;
    }
    [[nodiscard]] bool IsHeld(input::Action action) const override;
    [[nodiscard]] bool IsKeyDown(input::Key key) const override;
    void CursorPos(std::array<float, 2>& Delta) override;

private:
    StepInput step_;
    bool mouseLeft_ = false;
};
