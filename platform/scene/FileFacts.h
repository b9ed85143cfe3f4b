// What messages say about a file (its full path, the system's reason for a failure, what stands
// at a name that is no regular file) and the opening of a regular file for reading. Shared by the
// scene's readers and the settings file.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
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

// A name opened for reading only when it is a regular file: looked at first, opened without
// blocking (a FIFO may have taken its place since), and the open file looked at again. The
// caller owns Fd, which blocks again for reading, and turns Error or Mode into its own message.
struct RegularFile {
    int Fd = -1;
    int Error = 0;       // errno of the failed look or open
    mode_t Mode = 0;     // what stands there when it is no regular file
    std::uintmax_t Size = 0;
};

[[nodiscard]] inline RegularFile OpenRegularFile(const std::string& name) {
    RegularFile file;
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) {
        file.Error = errno;
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.Mode = info.st_mode;
        return file;
    }
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.Error = errno;
        return file;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        file.Error = S_ISREG(info.st_mode) ? errno : 0;
        file.Mode = S_ISREG(info.st_mode) ? 0 : info.st_mode;
        ::close(fd);
        return file;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.Fd = fd;
    file.Size = static_cast<std::uintmax_t>(info.st_size);
    return file;
}

}  // namespace scene
