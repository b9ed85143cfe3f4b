// What the game asks of the keyboard and the mouse. The shell answers from SDL; tests answer by
// hand. No SDL here, so game code that reads input still builds and runs without a window.
#pragma once

#include <array>

namespace input {

// Keys the game tests by where they are, whatever the keyboard layout.
enum class Key { Up, Down, Left, Right, Shift, Space, Escape, F2, F3 };

class Controls {
public:
    virtual ~Controls() = default;

    // Down at the moment of the call (either Shift counts for Shift). False for every key while
    // the game window lacks the focus.
    [[nodiscard]] virtual bool IsKeyDown(Key key) const = 0;
    // The key that types `c` in the current layout, modifiers ignored; false when the layout has
    // no such key.
    [[nodiscard]] virtual bool IsCharKeyDown(char c) const = 0;
    // How far the mouse (and a gamepad's look stick) moved the view since the last call, in pixels
    // (right and down positive); the window holds the mouse in relative mode, so the cursor stays
    // put. (0, 0) while the game window lacks the focus.
    virtual void CursorPos(std::array<float, 2>& Delta) = 0;
};

}  // namespace input
