#include "shell/files/TextReader.h"

#include "shell/files/ShownText.h"

#include "platform/app/Cp1251.h"

#include "shell/files/IoError.h"

#include <limits>

namespace {

constexpr int LineFeed = '\n';
constexpr int CarriageReturn = '\r';
constexpr int LastBlank = 32;
constexpr std::size_t MaxTokenLength = 32;

// Digit value in base 16, or -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The token as the message shows it: the file's Windows-1251 text as the player sees it in a
// Cyrillic editor, in the message's UTF-8; control bytes as '?'.
std::string Quoted(const std::string& token) {
    return "\"" + app::Cp1251ToUtf8(ShownText(token)) + "\"";
}

}  // namespace

int TextReader::Peek() {
    if (pending_ == None) pending_ = file_.ReadByte();
    return pending_;
}

int TextReader::Take() {
    const int byte = Peek();
    pending_ = None;
    if (byte == LineFeed) ++line_;
    return byte;
}

std::string TextReader::ReadText(std::size_t keep) {
    std::string text;
    for (int byte = Take(); byte != TextFile::End && byte != LineFeed; byte = Take()) {
        // Before LF a CR is the line end; alone it is dropped: either way it is no text.
        if (byte != CarriageReturn && text.size() < keep) text += static_cast<char>(byte);
    }
    return text;
}

bool TextReader::LineIs(std::string_view expected) {
    std::size_t matched = 0;
    for (int byte = Take(); byte != TextFile::End && byte != LineFeed; byte = Take()) {
        if (byte == CarriageReturn) continue;
        if (matched == expected.size() || byte != static_cast<unsigned char>(expected[matched])) return false;
        ++matched;
    }
    return matched == expected.size();
}

void TextReader::SkipLine() {
    for (int byte = Take(); byte != TextFile::End && byte != LineFeed; byte = Take()) {
    }
}

std::int32_t TextReader::ReadInteger() {
    while (Peek() != TextFile::End && Peek() <= LastBlank) Take();
    if (Peek() == TextFile::End) return 0;
    std::string token;
    while (token.size() < MaxTokenLength && Peek() != TextFile::End && Peek() > LastBlank) {
        token += static_cast<char>(Take());
    }
    const std::optional<std::int32_t> value = TextToInt32(token);
    if (!value) throw IoError(IoCode::InvalidNumericInput, file_.Name(), ": " + Quoted(token), line_);
    SkipLine();
    return *value;
}

std::optional<std::int32_t> TextToInt32(std::string_view token) {
    std::size_t i = 0;
    const bool negative = i < token.size() && token[i] == '-';
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
    int base = 10;
    if (i < token.size() && (token[i] == '$' || token[i] == 'x' || token[i] == 'X')) {
        base = 16;
        i += 1;
    } else if (i + 1 < token.size() && token[i] == '0' && (token[i + 1] == 'x' || token[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == token.size()) return std::nullopt;

    // Magnitude up to 2^31, the largest any signed 32-bit value needs; more is out of range.
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; i < token.size(); ++i) {
        const int digit = HexDigit(token[i]);
        if (digit < 0 || digit >= base) return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}
