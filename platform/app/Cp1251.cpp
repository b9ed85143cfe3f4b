/*
 * Converts byte by byte, with no state carried between bytes and no input refused. ASCII is
 * copied, 0x80..0xBF is looked up in a table, and the letters above are reached by an offset; both
 * of these go through AppendUtf8.
 */
#include "platform/app/Cp1251.h"

#include <array>
#include <cstdint>

namespace app {

namespace {

// Code points of 0x80..0xBF; from 0xC0 on the letters run in alphabetical order from U+0410.
constexpr std::array<char32_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Three bytes are the longest form needed, as the callers pass nothing above U+FFFD. U+20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view cp1251) {
    std::string out;
    out.reserve(cp1251.size() * 2);
    for (const char ch : cp1251) {
        // Where char is signed, a byte such as 0xC0 would be negative and pass the ASCII test
        // without this cast.
        const auto b = static_cast<std::uint8_t>(ch);
        if (b < 0x80) {
            out += ch;
        } else if (b < 0xC0) {
            AppendUtf8(out, kUpperHalf[b - 0x80]);
        } else {
            // 0xFF gives 0x0410 + 0x3F = U+044F, the last letter.
            AppendUtf8(out, static_cast<char32_t>(0x0410 + (b - 0xC0)));
        }
    }
    return out;
}

}  // namespace app
