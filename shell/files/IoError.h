// The runtime's I/O error: a numbered cause with its standard text, and the file it happened on.
#pragma once

#include <cstddef>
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

// what() names the file by its full path, then the line when there is one, the code's text and
// the detail: "/home/me/Setup.ini: line 4: Invalid numeric input: \"1024abc\"",
// "/home/me/Setup.ini: Disk full (file too large)".
class IoError : public std::runtime_error {
public:
    // `detail` follows the text as it stands (with its own ": " or " (...)"); line 0 is none.
    IoError(int code, const std::string& file, const std::string& detail = {}, std::size_t line = 0);
    // For a failed system call: the detail is the system's reason in brackets.
    [[nodiscard]] static IoError FromErrno(int errnoValue, IoStep step, const std::string& file);

    [[nodiscard]] int Code() const { return code_; }
    [[nodiscard]] const std::string& Text() const { return text_; }
    // The name as the game gave it ("Setup.ini"); what() has the full path.
    [[nodiscard]] const std::string& File() const { return file_; }
    [[nodiscard]] std::size_t Line() const { return line_; }
    [[nodiscard]] const std::string& Detail() const { return detail_; }

private:
    int code_;
    std::string text_;
    std::string file_;
    std::string detail_;
    std::size_t line_;
};

// `name` as a full path against the current directory, for messages: a bare "Setup.ini" tells a
// player of the installed game nothing. The name itself when the current directory is gone.
[[nodiscard]] std::string FullPathOf(const std::string& name);
