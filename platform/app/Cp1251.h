// Windows-1251 text (the game's Russian captions) to UTF-8 for the font renderer.
#pragma once

#include <string>
#include <string_view>

namespace app {

// Every byte becomes its character: ASCII as is, 0xC0..0xFF the Cyrillic letters, the rest of the
// upper half as the code page defines them; the one unassigned byte (0x98) becomes U+FFFD.
[[nodiscard]] std::string Cp1251ToUtf8(std::string_view cp1251);

}  // namespace app
