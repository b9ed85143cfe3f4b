#include "platform/scene/ReaderFiles.h"

#include "platform/scene/FileFacts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace scene {

namespace {

// Closes the descriptor when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int Get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void FailWith(const std::string& path, int errnoValue) {
    throw LoadError(path, errnoValue == ENOENT ? "file not found" : SystemReason(errnoValue));
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) FailWith(path, errno);
    if (!S_ISREG(info.st_mode)) throw LoadError(path, NotRegularReason(info.st_mode));
    // Without blocking, in case a FIFO took the file's place since it was looked at; the open
    // file is checked again.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) FailWith(path, errno);
    if (::fstat(fd.Get(), &info) != 0) FailWith(path, errno);
    if (!S_ISREG(info.st_mode)) throw LoadError(path, NotRegularReason(info.st_mode));
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > maxBytes) {
        throw LoadError(path, "file too large (" + std::to_string(size) + " bytes, at most " +
                                  std::to_string(maxBytes) + ")");
    }
    return ReadingFile(path, [&] {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd.Get(), bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) FailWith(path, errno);
            if (n == 0) throw LoadError(path, "the file got shorter while it was read");
            got += static_cast<std::size_t>(n);
        }
        return bytes;
    });
}

}  // namespace scene
