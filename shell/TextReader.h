// Reads values from a text file the way the game's runtime reads text, byte by byte:
// - a line ends at LF (so also at CR LF); a CR not followed by LF ends nothing;
// - a text value is the rest of the line without any CR, and its line end is used up;
// - an integer passes over every byte of code 32 or less (line ends included), takes the next
//   run of bytes above 32, at most 32 of them, as its token, converts it (TextToInt32) and drops
//   the rest of the line the token ended on;
// - at the end of the file an integer is 0 and a text value is empty, with no error.
#pragma once

#include "shell/TextFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TextReader {
public:
    // Observes `file`, which must stay open while this reads.
    explicit TextReader(TextFile& file) : file_(file) {}

    // The rest of the current line, then on to the next.
    [[nodiscard]] std::string ReadText();
    // Drops the rest of the current line including its LF.
    void SkipLine();
    // Raises IoError 106 (invalid numeric input) on a token that does not convert.
    [[nodiscard]] std::int32_t ReadInteger();

private:
    [[nodiscard]] int Peek();
    int Take();

    static constexpr int None = -2;
    TextFile& file_;
    int pending_ = None;
};

// A signed 32-bit integer token: an optional sign, then decimal digits, or hexadecimal digits
// after "$", "x", "X", "0x" or "0X". Nothing when the text is not one or the value is out of range.
[[nodiscard]] std::optional<std::int32_t> TextToInt32(std::string_view token);
