// The game's keyboard and mouse from SDL: keys by where they sit, character keys through the
// current layout, the mouse as relative motion. Nothing counts while the window lacks the focus.
#pragma once

#include "platform/input/Controls.h"

#include <SDL2/SDL.h>

#include <bitset>

class SdlControls : public input::Controls {
public:
    // `window` is observed: its input focus decides whether anything is down.
    explicit SdlControls(SDL_Window* window) : window_(window) {}

    [[nodiscard]] bool IsKeyDown(input::Key key) const override;
    [[nodiscard]] bool IsCharKeyDown(char c) const override;
    // Relative motion gathered by the event pump since the last call; (0, 0) without the focus,
    // and what was gathered is dropped then, so the view does not jump on return.
    void CursorPos(std::array<float, 2>& Delta) override;

    // A key pressed since the last step counts as down for the next step, even when it was let go
    // before that step ran (a quick tap at a low frame rate).
    void NoteKeyPressed(SDL_Scancode code);
    // The step has seen the taps.
    void StepTaken() { tapped_.reset(); }

private:
    [[nodiscard]] bool Focused() const;
    [[nodiscard]] bool Down(SDL_Scancode code) const;

    SDL_Window* window_;
    std::bitset<SDL_NUM_SCANCODES> tapped_;
};
