#include "shell/input/KeyBindings.h"

#include <SDL2/SDL_keyboard.h>

#include <cctype>
#include <strings.h>

namespace {

constexpr std::array<const char*, ActionCount> Names{"forward", "back", "left", "right", "sprint", "jump"};
constexpr const char* CommaName = "Comma";

BoundKey Place(SDL_Scancode code) { return {code, 0}; }
BoundKey Letter(char c) { return {SDL_SCANCODE_UNKNOWN, c}; }

}  // namespace

KeyBindings DefaultKeyBindings() {
    return {{
        {Place(SDL_SCANCODE_UP), Letter('w')},
        {Place(SDL_SCANCODE_DOWN), Letter('s')},
        {Place(SDL_SCANCODE_LEFT), Letter('a')},
        {Place(SDL_SCANCODE_RIGHT), Letter('d')},
        {Place(SDL_SCANCODE_LSHIFT), Place(SDL_SCANCODE_RSHIFT)},
        {Place(SDL_SCANCODE_SPACE)},
    }};
}

const char* ActionName(Action action) { return Names[static_cast<std::size_t>(action)]; }

std::string KeyText(const BoundKey& key) {
    if (key.Letter != 0) return std::string("\"") + key.Letter + "\"";
    if (key.Place == SDL_SCANCODE_COMMA) return CommaName;
    return SDL_GetScancodeName(key.Place);
}

std::optional<BoundKey> KeyFromText(std::string_view text) {
    if (text.size() == 3 && text.front() == '"' && text.back() == '"') {
        const auto c = static_cast<unsigned char>(text[1]);
        if (c <= ' ' || c >= 127 || c == '"') return std::nullopt;
        return Letter(static_cast<char>(std::tolower(c)));
    }
    const std::string name(text);
    if (strcasecmp(name.c_str(), CommaName) == 0) return Place(SDL_SCANCODE_COMMA);
    const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    if (code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return Place(code);
}
