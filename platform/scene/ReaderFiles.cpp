/*
 * Reads a whole regular file into memory under a size cap, reporting each failure as a LoadError
 * with the path. The size found on opening is checked before the buffer is allocated, and that
 * size fixes how many bytes are read. A small owner closes the descriptor on every way out,
 * exceptions included.
 */
#include "platform/scene/ReaderFiles.h"

#include "platform/scene/FileFacts.h"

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
    // A copy would close the same descriptor twice.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int Get() const { return fd_; }

private:
    int fd_;
};

// Takes the errno value as an argument, so building the message cannot overwrite it.
[[noreturn]] void FailWith(const std::string& path, int errnoValue) {
    throw LoadError(path, errnoValue == ENOENT ? "file not found" : SystemReason(errnoValue));
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    const RegularFile file = OpenRegularFile(path);
    if (file.Error != 0) FailWith(path, file.Error);
    if (file.Fd < 0) throw LoadError(path, NotRegularReason(file.Mode));
    const FileDescriptor fd(file.Fd);
    const std::uintmax_t size = file.Size;
    if (size > maxBytes) {
        throw LoadError(path, "file too large (" + std::to_string(size) + " bytes, at most " +
                                  std::to_string(maxBytes) + ")");
    }
    // The buffer is allocated inside the callback so that a failed allocation also becomes a
    // LoadError. An empty file skips the loop and gives an empty vector.
    return ReadingFile(path, [&] {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            // read may deliver less than asked, so each pass continues at the offset reached; an
            // interrupted call is simply repeated.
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
