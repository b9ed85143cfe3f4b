// What the game asks of the keyboard and the mouse. The shell answers from SDL; tests answer by
// hand. No SDL here, so game code that reads input still builds and runs without a window.
#pragma once

#include <array>
#include <cstddef>

namespace input {

// What the hero can be asked to do. Which keys hold each is the shell's (its defaults: the arrows
// and the keys typing w, s, a, d in the player's layout, either Shift, Space).
enum class Action { Forward, Back, Left, Right, Sprint, Jump };
inline constexpr std::size_t ActionCount = 6;

// Keys the game tests by where they are, whatever the keyboard layout: they move the dinosaur's
// model up and down.
enum class Key { F2, F3 };
inline constexpr std::size_t KeyCount = 2;

class Controls {
public:
    virtual ~Controls() = default;

    // Held at the moment of the call. False for everything while the game window lacks the focus.
    [[nodiscard]] virtual bool IsHeld(Action action) const = 0;
    [[nodiscard]] virtual bool IsKeyDown(Key key) const = 0;
    // How far the mouse (and a gamepad's look stick) moved the view since the last call, in pixels
    // (right and down positive); the window holds the mouse in relative mode, so the cursor stays
    // put. (0, 0) while the game window lacks the focus.
    virtual void CursorPos(std::array<float, 2>& Delta) = 0;
};

}  // namespace input
