// The menus' commands from SDL's keyboard and gamepad events: the arrows, Enter, Space and Esc;
// the pad's cross, A and B, and its left stick pushed past half its way. The mouse points at rows,
// which only the screens know (FormFront.cpp).
#pragma once

#include "shell/front/MenuCommand.h"

#include <SDL2/SDL.h>

#include <optional>

class MenuInput {
public:
    [[nodiscard]] static std::optional<MenuCommand> FromKey(SDL_Scancode key);
    // A pad's button or its left stick leaving the centre; a stick held over counts once until it
    // comes back. The pad's Start is the screens' own (play, or leave the settings).
    [[nodiscard]] std::optional<MenuCommand> FromPad(const SDL_Event& event);

private:
    int stickX_ = 0;  // -1, 0, 1: where the left stick was last seen
    int stickY_ = 0;
};
