// Text taken from a file as a message may show it: control bytes (a terminal's escape sequences,
// NUL, CR) as '?', so a shared file can neither drive the terminal nor cut a message short.
#pragma once

#include <string>
#include <string_view>

[[nodiscard]] inline std::string ShownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) shown += static_cast<unsigned char>(c) < ' ' || c == 0x7F ? '?' : c;
    return shown;
}
