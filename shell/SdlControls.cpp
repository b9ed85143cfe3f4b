/*
 * Answers the game's key and mouse queries from SDL's current state, joined with presses noted
 * since the last step. Both key queries end in Down, which accepts a key that is held now or has
 * its bit set in tapped_. NoteKeyPressed sets those bits and StepTaken clears them.
 */
#include "shell/SdlControls.h"

#include <cctype>

bool SdlControls::Down(SDL_Scancode code) const {
    // Checked before indexing, because the bitset's operator[] does no bounds check of its own.
    if (code <= SDL_SCANCODE_UNKNOWN || code >= SDL_NUM_SCANCODES) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    return (code < count && state[code] != 0) || tapped_[code];
}

void SdlControls::NoteKeyPressed(SDL_Scancode code) {
    if (code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES && Focused()) tapped_[code] = true;
}

bool SdlControls::Focused() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }

bool SdlControls::IsKeyDown(input::Key key) const {
    if (!Focused()) return false;
    switch (key) {
        case input::Key::Up: return Down(SDL_SCANCODE_UP);
        case input::Key::Down: return Down(SDL_SCANCODE_DOWN);
        case input::Key::Left: return Down(SDL_SCANCODE_LEFT);
        case input::Key::Right: return Down(SDL_SCANCODE_RIGHT);
        case input::Key::Shift: return Down(SDL_SCANCODE_LSHIFT) || Down(SDL_SCANCODE_RSHIFT);
        case input::Key::Space: return Down(SDL_SCANCODE_SPACE);
        case input::Key::Escape: return Down(SDL_SCANCODE_ESCAPE);
        case input::Key::F2: return Down(SDL_SCANCODE_F2);
        case input::Key::F3: return Down(SDL_SCANCODE_F3);
    }
    return false;
}

bool SdlControls::IsCharKeyDown(char c) const {
    if (!Focused()) return false;
    // A character key's keycode is the character it types, in small letters.
    const auto keycode = static_cast<SDL_Keycode>(std::tolower(static_cast<unsigned char>(c)));
    // A character that no key gives in the current layout comes back as SDL_SCANCODE_UNKNOWN,
    // which Down reports as not down.
    return Down(SDL_GetScancodeFromKey(keycode));
}

void SdlControls::CursorPos(std::array<float, 2>& Delta) {
    int dx = 0;
    int dy = 0;
    // Called even without the focus, since reading is what resets SDL's gathered motion.
    SDL_GetRelativeMouseState(&dx, &dy);
    if (!Focused()) dx = dy = 0;
    Delta = {static_cast<float>(dx), static_cast<float>(dy)};
}
