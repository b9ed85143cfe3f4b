// What messages say about a file: its full path, the system's reason for a failure, what stands
// at a name that is no regular file. Shared by the scene's readers and the settings file.
#pragma once

#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace scene {

// `name` against the current directory (where the readers open it), without resolving links: a
// bare "box_3.JPG" tells a player of the installed game nothing. The name itself when the current
// directory has gone.
[[nodiscard]] inline std::string FullPath(const std::string& name) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(name, error);
    return error || name.empty() ? name : full.lexically_normal().string();
}

// The system's text for errno in small letters: "permission denied", "too many levels of
// symbolic links", "file too large".
[[nodiscard]] inline std::string SystemReason(int errnoValue) {
    std::string reason = std::strerror(errnoValue);
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

// Why a file of this mode is refused unread (a FIFO or a device would block or never end):
// "not a regular file: a named pipe".
[[nodiscard]] inline std::string NotRegularReason(mode_t mode) {
    const char* kind = S_ISDIR(mode)    ? "a folder"
                       : S_ISFIFO(mode) ? "a named pipe"
                       : S_ISSOCK(mode) ? "a socket"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                                        : "of an unknown kind";
    return std::string("not a regular file: ") + kind;
}

}  // namespace scene
