// The player's actions and the keys bound to them. A key is a place on the keyboard (an SDL
// scancode, the same place whatever the layout) or the key that types a letter in the layout the
// player has on. The defaults are the game's own keys: an arrow, or the key typing w, s, a, d.
#pragma once

#include "platform/input/Controls.h"

#include <SDL2/SDL_scancode.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using input::Action;
using input::ActionCount;

struct BoundKey {
    SDL_Scancode Place = SDL_SCANCODE_UNKNOWN;  // when Letter is 0
    char Letter = 0;                            // a lower-case ASCII character, or 0
    friend bool operator==(const BoundKey&, const BoundKey&) = default;
};

// Each action's keys, in Action's order; any one of them down holds the action.
using KeyBindings = std::array<std::vector<BoundKey>, ActionCount>;

[[nodiscard]] KeyBindings DefaultKeyBindings();
// "forward", "back", "left", "right", "sprint", "jump": the action's name in the controls file.
[[nodiscard]] const char* ActionName(Action action);

// A key as the controls file writes it: SDL's name of the place ("W", "Up", "Left Shift",
// "Keypad 8"; "Comma" for the comma key, whose own name "," separates keys), or the letter in
// double quotes ("w").
[[nodiscard]] std::string KeyText(const BoundKey& key);
// The key a word of the file names, letter case ignored in names; nothing when no key is called so.
[[nodiscard]] std::optional<BoundKey> KeyFromText(std::string_view text);
