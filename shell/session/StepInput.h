// What the game reads in one step through input::Controls, as a value: the keys down (tapped keys
// count as down), the four walking letters, the mouse motion spent in the step and the focus. A
// recording stores these; a replay answers the game from them.
#pragma once

#include "platform/input/Controls.h"

#include <array>
#include <bit>
#include <cstdint>

struct StepInput {
    // Bit 0 the focus, 1..4 the letters w a s d, 5..13 the keys of input::Key in their order:
    // the bits held most often come first, so a recording spends the fewest bytes on them.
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
inline constexpr std::array<char, 4> StepLetters{'w', 'a', 's', 'd'};
inline constexpr int FirstLetterBit = 1;
inline constexpr int FirstKeyBit = FirstLetterBit + static_cast<int>(StepLetters.size());
inline constexpr int KeyCount = static_cast<int>(input::Key::F3) + 1;
inline constexpr std::uint16_t StepInputBits = (1u << (FirstKeyBit + KeyCount)) - 1;

// Asks `live` once for everything the game may read in a step (the mouse motion is spent).
[[nodiscard]] StepInput SampleStep(input::Controls& live, bool focused);

// The game's controls answered from one step's input: keys as recorded, the mouse motion handed
// out once in the step, then (0, 0) as the live controls do.
class StepControls : public input::Controls {
public:
    void Set(const StepInput& step) {
        step_ = step;
        mouseLeft_ = true;
    }
    [[nodiscard]] bool IsKeyDown(input::Key key) const override;
    [[nodiscard]] bool IsCharKeyDown(char c) const override;
    void CursorPos(std::array<float, 2>& Delta) override;

private:
    StepInput step_;
    bool mouseLeft_ = false;
};
