#include "shell/input/SdlControls.h"

#include <cctype>

namespace {

// The key that types `c` in the current layout; a character key's keycode is the character it
// types, in small letters.
SDL_Scancode TypingKey(char c) {
    return SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(std::tolower(static_cast<unsigned char>(c))));
}

}  // namespace

bool SdlControls::Down(SDL_Scancode code) const {
    if (code <= SDL_SCANCODE_UNKNOWN || code >= SDL_NUM_SCANCODES) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    return (code < count && state[code] != 0) || tapped_[code];
}

bool SdlControls::Down(const BoundKey& key) const { return Down(key.Letter != 0 ? TypingKey(key.Letter) : key.Place); }

bool SdlControls::IsHeld(input::Action action) const {
    if (!Focused()) return false;
    for (const BoundKey& key : options_.Keys[static_cast<std::size_t>(action)]) {
        if (Down(key)) return true;
    }
    return PadHolds(pad_.State(), action);
}

void SdlControls::NoteKeyPressed(SDL_Scancode code) {
    if (code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES && Focused()) tapped_[code] = true;
}

bool SdlControls::Focused() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }

bool SdlControls::IsKeyDown(input::Key key) const {
    if (!Focused()) return false;
    switch (key) {
        case input::Key::F2: return Down(SDL_SCANCODE_F2);
        case input::Key::F3: return Down(SDL_SCANCODE_F3);
    }
    return false;
}

void SdlControls::CursorPos(std::array<float, 2>& Delta) {
    int dx = 0;
    int dy = 0;
    SDL_GetRelativeMouseState(&dx, &dy);
    if (!Focused()) {
        Delta = {0, 0};
        return;
    }
    Delta = LookDelta(dx, dy, PadLook(pad_.State()), options_);
}
