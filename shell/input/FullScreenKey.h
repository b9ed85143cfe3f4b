// The keys that toggle full screen: F11, and Alt with either Enter.
#pragma once

#include <SDL2/SDL.h>

[[nodiscard]] inline bool IsFullScreenKey(const SDL_Keysym& key) {
    if (key.scancode == SDL_SCANCODE_F11) return true;
    const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    return enter && (key.mod & KMOD_ALT) != 0;
}
