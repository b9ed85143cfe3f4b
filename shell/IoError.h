// The runtime's I/O error: a numbered cause with its standard text, and the file it happened on.
#pragma once

#include <stdexcept>
#include <string>

// Codes of the game's runtime; the texts are those of IoErrorText.
namespace IoCode {
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int FileAccessDenied = 5;
constexpr int DiskRead = 100;
constexpr int DiskFull = 101;
constexpr int FileNotOpen = 103;
constexpr int InvalidNumericInput = 106;
}  // namespace IoCode

// What the file was being used for when the system refused: the same errno means different
// things when opening an existing file and when creating one.
enum class IoStep { OpenToRead, Create, Read, Write };

// The standard text of a code: "Invalid numeric input" for 106, "I/O error 42" for a code
// without a text of its own.
[[nodiscard]] std::string IoErrorText(int code);
// The runtime's code for a failed system call (errno) during `step`.
[[nodiscard]] int IoErrorCode(int errnoValue, IoStep step);

// what() is "<file>: <text>", e.g. "Setup.ini: Invalid numeric input".
class IoError : public std::runtime_error {
public:
    IoError(int code, const std::string& file)
        : std::runtime_error(file + ": " + IoErrorText(code)), code_(code), text_(IoErrorText(code)), file_(file) {}

    [[nodiscard]] int Code() const { return code_; }
    [[nodiscard]] const std::string& Text() const { return text_; }
    [[nodiscard]] const std::string& File() const { return file_; }

private:
    int code_;
    std::string text_;
    std::string file_;
};
