/*
 * Reads a file byte by byte, or saves one through a temporary file that takes the target's place
 * only when complete. A filled tempName_ marks an object that is writing: reading refuses it,
 * writing requires it, and the destructor deletes the file it names. A save therefore runs Create,
 * Write, then Close, and one dropped before Close leaves no temporary file behind.
 */
#include "shell/files/TextFile.h"

#include "shell/files/IoError.h"
#include "shell/files/SafeSave.h"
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

// The mode a new file of `name` gets: the old file's while the game may read and write it, else
// what creating it would have given. A copy of an unreadable mode would lose the settings again.
mode_t ModeFor(const std::string& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(name.c_str(), R_OK | W_OK) == 0) {
        return info.st_mode & 07777;
    }
    // The umask can only be read by setting it, so it is put back at once; a umask of 022 gives
    // mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a save of `name` writes: `name`, or for a link the regular file it leads to.
std::string WriteTarget(const std::string& name) {
    std::error_code error;
    if (!std::filesystem::is_symlink(name, error)) return name;
    // Follows the whole chain of links, so that the rename in Close replaces the file at its end
    // and not the link itself.
    const std::filesystem::path target = std::filesystem::canonical(name, error);
    if (error) {
        throw IoError(IoCode::FileAccessDenied, name,
                      " (a link to " + std::filesystem::read_symlink(name, error).string() + ", which does not exist)");
    }
    if (!std::filesystem::is_regular_file(target, error)) {
        throw IoError(IoCode::FileAccessDenied, name, " (a link to " + target.string() + ", which is no regular file)");
    }
    return target.string();
}

}  // namespace

bool RegularFileFound(const std::string& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) {
        // stat follows links, so a link that leads nowhere counts as missing too.
        if (errno == ENOENT) return false;
        throw IoError::FromErrno(errno, IoStep::OpenToRead, name);
    }
    if (!S_ISREG(info.st_mode)) RefuseKind(name, info.st_mode);
    return true;
}

TextFile::TextFile(std::FILE* file, std::string name, std::string target, std::string tempName)
    : file_(file), name_(std::move(name)), target_(std::move(target)), tempName_(std::move(tempName)) {}

// The temporary name is emptied in the source, or its destructor would delete the file the new
// object is still writing.
TextFile::TextFile(TextFile&& other) noexcept
    : file_(std::move(other.file_)),
      name_(std::move(other.name_)),
      target_(std::move(other.target_)),
      tempName_(std::exchange(other.tempName_, {})),
      bytesRead_(other.bytesRead_) {}

// A name still set here means that Close never finished its rename, so the temporary file goes.
TextFile::~TextFile() {
    if (tempName_.empty()) return;
    file_.reset();
    ::unlink(tempName_.c_str());
}

TextFile TextFile::OpenToRead(const std::string& name) {
    const scene::RegularFile opened = scene::OpenRegularFile(name);
    if (opened.Error != 0) throw IoError::FromErrno(opened.Error, IoStep::OpenToRead, name);
    if (opened.Fd < 0) RefuseKind(name, opened.Mode);
    const int fd = opened.Fd;
    // From here a successful fdopen owns the descriptor; only on failure does it have to be closed
    // by hand.
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        throw IoError::FromErrno(error, IoStep::OpenToRead, name);
    }
    return TextFile(file, name, name, {});
}

TextFile TextFile::Create(const std::string& name) {
    const std::string target = WriteTarget(name);
    const std::filesystem::path path(target);
    // The temporary file sits in the target's own folder because rename cannot cross filesystems:
    // "Setup.ini" is written as ".Setup.ini.XXXXXX", with the six X filled in by mkostemp.
    std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) throw IoError::FromErrno(errno, IoStep::Create, name);
    const std::string tempName(temp.data());
    std::FILE* file = ::fdopen(fd, "wb");
    // mkostemp makes the file private to its owner, so the wanted mode is set here.
    if (file == nullptr || ::fchmod(fd, ModeFor(target)) != 0) {
        const int error = errno;
        // fclose closes the descriptor as well, so exactly one of the two may run.
        if (file != nullptr) std::fclose(file); else ::close(fd);
        ::unlink(tempName.c_str());
        throw IoError::FromErrno(error, IoStep::Create, name);
    }
    return TextFile(file, name, target, tempName);
}

int TextFile::ReadByte() {
    if (!file_ || !tempName_.empty()) throw IoError(IoCode::FileNotOpen, name_);
    // A line of gigabytes takes seconds to pass over: a stop asked for meanwhile ends it.
    if (++bytesRead_ % StopCheckBytes == 0) ThrowIfStopRequested();
    const int byte = std::getc(file_.get());
    // getc gives EOF both at the end and on an error; ferror tells them apart.
    if (byte == EOF && std::ferror(file_.get()) != 0) throw IoError::FromErrno(errno, IoStep::Read, name_);
    return byte == EOF ? End : byte;
}

void TextFile::Write(std::string_view bytes) {
    if (!file_ || tempName_.empty()) throw IoError(IoCode::FileNotOpen, name_);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
        throw IoError::FromErrno(errno, IoStep::Write, name_);
    }
}

std::string TextFile::Close(bool keepOld) {
    if (!file_) throw IoError(IoCode::FileNotOpen, name_);
    if (tempName_.empty()) {
        if (std::fclose(file_.release()) != 0) throw IoError::FromErrno(errno, IoStep::Read, name_);
        return {};
    }
    // On the disk before it takes the old file's place, so that a crash leaves one or the other.
    if (std::fflush(file_.get()) != 0 || ::fsync(::fileno(file_.get())) != 0) {
        throw IoError::FromErrno(errno, IoStep::Write, name_);
    }
    // release gives up the pointer first, so the destructor cannot close the stream a second time
    // even when fclose fails.
    if (std::fclose(file_.release()) != 0) throw IoError::FromErrno(errno, IoStep::Write, name_);
    std::string kept;
    // The old file is put aside only once the new one is complete on disk, and before the rename
    // takes its name.
    if (keepOld && ::access(target_.c_str(), F_OK) == 0) kept = KeepAside(target_);
    if (::rename(tempName_.c_str(), target_.c_str()) != 0) throw IoError::FromErrno(errno, IoStep::Create, name_);
    // Cleared only after the rename worked; if an earlier step throws, the destructor still
    // removes the temporary file.
    tempName_.clear();
    return kept;
}
