// Reads values from a text file the way the game's runtime reads text, byte by byte:
// - a line ends at LF (so also at CR LF); a CR not followed by LF ends nothing;
// - a text value is the rest of the line without any CR, and its line end is used up; only as
//   much of it is kept as the caller compares, so that a line without an end cannot fill memory;
// - an integer passes over every byte of code 32 or less (line ends included), takes the next
//   run of bytes above 32, at most 32 of them, as its token, converts it (TextToInt32) and drops
//   the rest of the line the token ended on;
// - at the end of the file an integer is 0 and a text value is empty, with no error.
#pragma once

#include "shell/files/TextFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TextReader {
public:
    // Observes `file`, which must stay open while this reads.
    explicit TextReader(TextFile& file) : file_(file) {}

    // The rest of the current line, then on to the next. At most `keep` bytes of it are kept: a
    // caller that compares the text with something shorter loses nothing by the cut.
    [[nodiscard]] std::string ReadText(std::size_t keep);
    // Whether the current line is exactly `expected`, CRs left out as ReadText leaves them out.
    // Reads only as far as it takes to know: after a difference the rest is left unread.
    [[nodiscard]] bool LineIs(std::string_view expected);
    // Drops the rest of the current line including its LF.
    void SkipLine();
    // Raises IoError 106 (invalid numeric input) on a token that does not convert, with the line
    // it stands on and the token.
    [[nodiscard]] std::int32_t ReadInteger();

private:
    [[nodiscard]] int Peek();
    int Take();

    static constexpr int None = -2;
    TextFile& file_;
    int pending_ = None;
    std::size_t line_ = 1;  // of the next byte to take
};

// A signed 32-bit integer token: an optional sign, then decimal digits, or hexadecimal digits
// after "$", "x", "X", "0x" or "0X". Nothing when the text is not one or the value is out of range.
[[nodiscard]] std::optional<std::int32_t> TextToInt32(std::string_view token);
