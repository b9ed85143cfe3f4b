// The keys the game answers itself, whatever the player binds: no action may take one, in
// Controls.ini or on the settings screen.
#pragma once

#include <SDL2/SDL_scancode.h>

#include <algorithm>
#include <array>

struct GameKey {
    SDL_Scancode Place;
    const char* Use;  // what the game does with it, for the report
};

inline constexpr std::array<GameKey, 10> GameKeys{{
    {SDL_SCANCODE_ESCAPE, "quitting"},
    {SDL_SCANCODE_RETURN, "a new game and full screen"},
    {SDL_SCANCODE_KP_ENTER, "a new game"},
    {SDL_SCANCODE_P, "the pause"},
    {SDL_SCANCODE_PAUSE, "the pause"},
    {SDL_SCANCODE_F1, "showing the keys"},
    {SDL_SCANCODE_F2, "lifting the dinosaur's model"},
    {SDL_SCANCODE_F3, "lowering the dinosaur's model"},
    {SDL_SCANCODE_F11, "full screen"},
    {SDL_SCANCODE_TAB, "the settings on the pause screen"},
}};

// The game's own key at `place`, or null.
[[nodiscard]] inline const GameKey* GameKeyAt(SDL_Scancode place) {
    const auto found = std::find_if(GameKeys.begin(), GameKeys.end(), [&](const GameKey& k) { return k.Place == place; });
    return found == GameKeys.end() ? nullptr : &*found;
}
