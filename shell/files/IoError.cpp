/*
 * Turns a cause into the one message a player sees. A failed system call goes from errno and step
 * to a runtime code, from there to its standard text, and the constructor joins that with the full
 * path, the line and the detail. The system's own reason travels only in the detail, because
 * several errno values share one code.
 */
#include "shell/files/IoError.h"

#include "platform/scene/FileFacts.h"

#include <cerrno>

std::string IoErrorText(int code) {
    switch (code) {
        case IoCode::FileNotFound: return "File not found";
        case IoCode::PathNotFound: return "Path not found";
        case IoCode::TooManyOpenFiles: return "Too many open files";
        case IoCode::FileAccessDenied: return "File access denied";
        case IoCode::DiskRead: return "Disk read error";
        case IoCode::DiskFull: return "Disk full";
        case IoCode::FileNotOpen: return "File not open";
        case IoCode::InvalidNumericInput: return "Invalid numeric input";
        default: return "I/O error " + std::to_string(code);
    }
}

// The step is looked at before errno: ENOSPC gives 101 while creating, but ENOENT gives 2 when
// opening to read and 3 when creating.
int IoErrorCode(int errnoValue, IoStep step) {
    // Once a file is open, the runtime blames the medium, whatever the system's reason.
    if (step == IoStep::Read) return IoCode::DiskRead;
    if (step == IoStep::Write) return IoCode::DiskFull;
    switch (errnoValue) {
        case ENOENT:
            // A bare name that cannot be created means the folder itself has gone.
            return step == IoStep::OpenToRead ? IoCode::FileNotFound : IoCode::PathNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return IoCode::PathNotFound;
        case EMFILE:
        case ENFILE: return IoCode::TooManyOpenFiles;
        case ENOSPC:
        case EDQUOT: return IoCode::DiskFull;
        default: return IoCode::FileAccessDenied;  // EACCES, EPERM, EROFS, EISDIR, ETXTBSY, ...
    }
}

std::string FullPathOf(const std::string& name) { return scene::FullPath(name); }

namespace {

std::string Message(const std::string& file, std::size_t line, const std::string& text, const std::string& detail) {
    std::string message = FullPathOf(file);
    if (line > 0) message += ": line " + std::to_string(line);
    return message + ": " + text + detail;
}

}  // namespace

// The base class is built before any member, so the message is made from the parameters and not
// from text_ or file_.
IoError::IoError(int code, const std::string& file, const std::string& detail, std::size_t line)
    : std::runtime_error(Message(file, line, IoErrorText(code), detail)),
      code_(code),
      text_(IoErrorText(code)),
      file_(file),
      detail_(detail),
      line_(line) {}

// The errno is passed in by value, so callers can save it before clean-up calls change it.
IoError IoError::FromErrno(int errnoValue, IoStep step, const std::string& file) {
    return IoError(IoErrorCode(errnoValue, step), file, " (" + scene::SystemReason(errnoValue) + ")");
}
