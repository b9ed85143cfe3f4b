/*
 * Tries a non-blocking exclusive flock, repeats it after a signal, and sorts other failures.
 */
#include "shell/files/FileLock.h"

#include <sys/file.h>

#include <cerrno>

LockState TryLock(int fd) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockState::Held;
        if (errno == EINTR) continue;
        return errno == EWOULDBLOCK ? LockState::Busy : LockState::Unsupported;
    }
}
