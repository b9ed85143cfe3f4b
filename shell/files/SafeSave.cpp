#include "shell/files/SafeSave.h"

#include "platform/scene/FileFacts.h"
#include "shell/files/FileLock.h"
#include "shell/files/IoError.h"
#include "shell/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

// The best time's backups were once named name.bak.2 up to name.bak.20.
constexpr int OldBackupsFrom = 2;
constexpr int OldBackupsTo = 20;

// A regular file opened for reading, closed when it goes; none for anything else.
class ReadFd {
public:
    explicit ReadFd(const std::string& name) : file_(scene::OpenRegularFile(name)) {}
    ~ReadFd() {
        if (file_.Fd >= 0) ::close(file_.Fd);
    }
    ReadFd(const ReadFd&) = delete;
    ReadFd& operator=(const ReadFd&) = delete;
    [[nodiscard]] int Fd() const { return file_.Fd; }
    [[nodiscard]] std::uintmax_t Size() const { return file_.Size; }

private:
    scene::RegularFile file_;
};

// Whether two regular files hold the same bytes. False when either cannot be read: an
// unreadable file is never taken for a copy of another.
bool SameBytes(const std::string& a, const std::string& b) {
    const ReadFd left(a);
    const ReadFd right(b);
    if (left.Fd() < 0 || right.Fd() < 0 || left.Size() != right.Size()) return false;
    std::array<char, 65536> x{};
    std::array<char, 65536> y{};
    for (;;) {
        const ssize_t n = ::read(left.Fd(), x.data(), x.size());
        if (n < 0) return false;
        if (n == 0) return true;
        ssize_t got = 0;
        while (got < n) {
            const ssize_t m = ::read(right.Fd(), y.data() + got, static_cast<std::size_t>(n - got));
            if (m <= 0) return false;
            got += m;
        }
        if (!std::equal(x.begin(), x.begin() + n, y.begin())) return false;
    }
}

std::string BackupName(const std::string& name, int number) {
    return number == 0 ? name + ".bak" : name + "." + std::to_string(number) + ".bak";
}

bool Exists(const std::string& name) { return ::access(name.c_str(), F_OK) == 0 || errno != ENOENT; }

}  // namespace

FolderLock::FolderLock(const std::string& folder, const std::string& forFile, double seconds) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (LockState state = TryLock(fd_); state != LockState::Held; state = TryLock(fd_)) {
        if (state == LockState::Unsupported || std::chrono::steady_clock::now() > deadline) {
            ::close(fd_);
            fd_ = -1;
            if (state == LockState::Unsupported) return;  // a filesystem without locks: as before
            throw IoError(IoCode::FileAccessDenied, forFile, " (locked by another running game)");
        }
        ThrowIfStopRequested();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

FolderLock LockFolderOf(const std::string& file) {
    const std::string folder = std::filesystem::path(file).parent_path().string();
    return FolderLock(folder.empty() ? "." : folder, file);
}

std::string KeepAside(const std::string& name) {
    for (int old = OldBackupsFrom; old <= OldBackupsTo; ++old) {
        const std::string backup = name + ".bak." + std::to_string(old);
        if (Exists(backup) && SameBytes(name, backup)) return backup;
    }
    for (int number = 0; number < MostBackups; ++number) {
        const std::string backup = BackupName(name, number);
        if (::link(name.c_str(), backup.c_str()) == 0) return backup;
        const int error = errno;
        if (error == EEXIST) {
            if (!SameBytes(name, backup)) continue;
            // The same bytes already kept: this backup is the player's file, nothing to add.
            return backup;
        }
        if (error == ENOENT && !Exists(name)) throw IoError::FromErrno(error, IoStep::Create, backup);
        // No hard links here (a FAT stick, a protected link): move it instead, still never over
        // another backup.
        if (Exists(backup)) {
            if (SameBytes(name, backup)) return backup;
            continue;
        }
        if (::rename(name.c_str(), backup.c_str()) != 0) throw IoError::FromErrno(errno, IoStep::Create, backup);
        return backup;
    }
    throw IoError(IoCode::FileAccessDenied, name, " (" + std::to_string(MostBackups) + " backups of it already)");
}
