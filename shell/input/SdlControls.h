// The game's keyboard, mouse and gamepad from SDL. The game asks for actions (Forward, Jump, ...);
// an action is held by any of the keys the player bound to it (shell/input/KeyBindings.h) or by a
// gamepad. F2 and F3 are the keys in those places. The mouse is relative motion,
// scaled and turned as the player chose, with the right stick's look added. Nothing counts while
// the window lacks the focus.
#pragma once

#include "platform/input/Controls.h"
#include "shell/input/PlayerOptions.h"
#include "shell/input/SdlGamepad.h"

#include <SDL2/SDL.h>

#include <bitset>
#include <optional>

class SdlControls : public input::Controls {
public:
    // `window` is observed: its input focus decides whether anything is down. The options start
    // at their defaults.
    explicit SdlControls(SDL_Window* window) : window_(window) {}

    // The player's keys, look speed and direction from now on.
    void Use(const PlayerOptions& options) { options_ = options; }

    [[nodiscard]] bool IsHeld(input::Action action) const override;
    [[nodiscard]] bool IsKeyDown(input::Key key) const override;
    // Relative motion gathered by the event pump since the last call, with the right stick's look
    // for a step; (0, 0) without the focus, and what was gathered is dropped then, so the view
    // does not jump on return.
    void CursorPos(std::array<float, 2>& Delta) override;

    // A key pressed since the last step counts as down for the next step, even when it was let go
    // before that step ran (a quick tap at a low frame rate).
    void NoteKeyPressed(SDL_Scancode code);
    // Pads plugged in and out, and their command buttons (SdlGamepad::HandleEvent).
    [[nodiscard]] PadCommand HandlePadEvent(const SDL_Event& event) { return pad_.HandleEvent(event); }
    // The step has seen the taps.
    void StepTaken() {
        tapped_.reset();
        pad_.StepTaken();
    }

    // The window has the keyboard's focus.
    [[nodiscard]] bool Focused() const;

private:
    [[nodiscard]] bool Down(SDL_Scancode code) const;
    [[nodiscard]] bool Down(const BoundKey& key) const;

    SDL_Window* window_;
    PlayerOptions options_;
    SdlGamepad pad_;
    std::bitset<SDL_NUM_SCANCODES> tapped_;
};
