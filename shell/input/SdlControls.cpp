#include "shell/input/SdlControls.h"

#include "creatures/u_Hero.h"

#include <cctype>

namespace {

// The game's questions and the actions they stand for.
std::optional<Action> ActionOf(input::Key key) {
    switch (key) {
        case input::Key::Up: return Action::Forward;
        case input::Key::Down: return Action::Back;
        case input::Key::Left: return Action::Left;
        case input::Key::Right: return Action::Right;
        case input::Key::Shift: return Action::Sprint;
        case input::Key::Space: return Action::Jump;
        case input::Key::Escape:
        case input::Key::F2:
        case input::Key::F3: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Action> ActionOf(char c) {
    switch (c) {
        case KeyForward: return Action::Forward;
        case KeyBack: return Action::Back;
        case KeyLeft: return Action::Left;
        case KeyRight: return Action::Right;
        default: return std::nullopt;
    }
}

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

bool SdlControls::Holds(Action action) const {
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
    if (const std::optional<Action> action = ActionOf(key)) return Holds(*action);
    switch (key) {
        case input::Key::Escape: return Down(SDL_SCANCODE_ESCAPE);
        case input::Key::F2: return Down(SDL_SCANCODE_F2);
        case input::Key::F3: return Down(SDL_SCANCODE_F3);
        default: return false;
    }
}

bool SdlControls::IsCharKeyDown(char c) const {
    if (!Focused()) return false;
    if (const std::optional<Action> action = ActionOf(static_cast<char>(std::tolower(static_cast<unsigned char>(c))))) {
        return Holds(*action);
    }
    return Down(TypingKey(c));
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
