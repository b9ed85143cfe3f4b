/*
 * Reads bytes straight from a regular file, but writes to a temporary file beside the target,
 * which takes the real name only in Close. An empty tempName_ marks a reader and a filled one a
 * writer, and ReadByte, Write and Close go by it. A writer destroyed without Close, as when an
 * error unwinds, deletes its temporary and leaves the file under the real name as it was.
 */
#include "shell/TextFile.h"

#include "shell/IoError.h"
#include "shell/StopSignals.h"

#include "platform/scene/FileFacts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void RefuseKind(const std::string& name, mode_t mode) {
    throw IoError(IoCode::FileAccessDenied, name, " (" + scene::NotRegularReason(mode) + ")");
}

// The mode a new file of `name` gets: the old file's, or what creating it would have given.
mode_t ModeFor(const std::string& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
    // umask hands back the old mask only while setting a new one, hence the second call to restore
    // it. A mask of 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool RegularFileFound(const std::string& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) {
        // Only a missing file counts as not found. Other failures, such as a folder that may not
        // be searched, throw, so the caller does not take an unreachable file for an absent one.
        if (errno == ENOENT) return false;
        throw IoError::FromErrno(errno, IoStep::OpenToRead, name);
    }
    if (!S_ISREG(info.st_mode)) RefuseKind(name, info.st_mode);
    return true;
}

TextFile::TextFile(std::FILE* file, std::string name, std::string tempName)
    : file_(file), name_(std::move(name)), tempName_(std::move(tempName)) {}

// The exchange matters: a moved-from string need not be empty, and a name left in `other` would
// make its destructor delete the temporary this object is still writing.
TextFile::TextFile(TextFile&& other) noexcept
    : file_(std::move(other.file_)),
      name_(std::move(other.name_)),
      tempName_(std::exchange(other.tempName_, {})),
      bytesRead_(other.bytesRead_) {}

TextFile::~TextFile() {
    if (tempName_.empty()) return;
    file_.reset();
    ::unlink(tempName_.c_str());
}

TextFile TextFile::OpenToRead(const std::string& name) {
    const scene::RegularFile opened = scene::OpenRegularFile(name);
    if (opened.Error != 0) throw IoError::FromErrno(opened.Error, IoStep::OpenToRead, name);
    // No error and yet no descriptor: the name led to something that is not a regular file, and
    // Mode supplies the reason for the message.
    if (opened.Fd < 0) RefuseKind(name, opened.Mode);
    const int fd = opened.Fd;
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        throw IoError::FromErrno(error, IoStep::OpenToRead, name);
    }
    return TextFile(file, name, {});
}

TextFile TextFile::Create(const std::string& name) {
    const std::filesystem::path path(name);
    // In the target's own folder, because rename cannot cross file systems. "cfg/a.ini" gives
    // "cfg/.a.ini.XXXXXX", and mkostemp replaces the X's in the buffer.
    std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) throw IoError::FromErrno(errno, IoStep::Create, name);
    const std::string tempName(temp.data());
    std::FILE* file = ::fdopen(fd, "wb");
    // mkostemp creates the file for its owner alone, so the mode is set explicitly; fchmod ignores
    // the umask, which is why ModeFor applies it.
    if (file == nullptr || ::fchmod(fd, ModeFor(name)) != 0) {
        const int error = errno;
        if (file != nullptr) std::fclose(file); else ::close(fd);
        ::unlink(tempName.c_str());
        throw IoError::FromErrno(error, IoStep::Create, name);
    }
    return TextFile(file, name, tempName);
}

int TextFile::ReadByte() {
    if (!file_ || !tempName_.empty()) throw IoError(IoCode::FileNotOpen, name_);
    // A line of gigabytes takes seconds to pass over: a stop asked for meanwhile ends it.
    if (++bytesRead_ % StopCheckBytes == 0) ThrowIfStopRequested();
    const int byte = std::getc(file_.get());
    // getc returns EOF for the end and for a failure alike; ferror tells them apart.
    if (byte == EOF && std::ferror(file_.get()) != 0) throw IoError::FromErrno(errno, IoStep::Read, name_);
    return byte == EOF ? End : byte;
}

void TextFile::Write(std::string_view bytes) {
    if (!file_ || tempName_.empty()) throw IoError(IoCode::FileNotOpen, name_);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
        throw IoError::FromErrno(errno, IoStep::Write, name_);
    }
}

void TextFile::Close(const std::string& keepOldAs) {
    if (!file_) throw IoError(IoCode::FileNotOpen, name_);
    if (tempName_.empty()) {
        if (std::fclose(file_.release()) != 0) throw IoError::FromErrno(errno, IoStep::Read, name_);
        return;
    }
    // On the disk before it takes the old file's place, so that a crash leaves one or the other.
    if (std::fflush(file_.get()) != 0 || ::fsync(::fileno(file_.get())) != 0) {
        throw IoError::FromErrno(errno, IoStep::Write, name_);
    }
    // release() gives up the pointer first, so the destructor cannot close it again even if fclose
    // fails.
    if (std::fclose(file_.release()) != 0) throw IoError::FromErrno(errno, IoStep::Write, name_);
    // ENOENT is accepted because a first save has no old file to keep.
    if (!keepOldAs.empty() && ::rename(name_.c_str(), keepOldAs.c_str()) != 0 && errno != ENOENT) {
        throw IoError::FromErrno(errno, IoStep::Create, keepOldAs);
    }
    if (::rename(tempName_.c_str(), name_.c_str()) != 0) throw IoError::FromErrno(errno, IoStep::Create, name_);
    // Cleared only once the rename has succeeded; a throw before this leaves the temporary to the
    // destructor.
    tempName_.clear();
}
