// The one lock between running games: an exclusive flock on an open file or folder, held until
// the descriptor is closed. The settings folder waits for it (FolderLock); a recording asks once.
#pragma once

enum class LockState {
    Held,        // this game holds it now
    Busy,        // another running game holds it
    Unsupported  // the filesystem has no locks: go on unlocked, as before there were any
};

// Asks for the lock on `fd` without waiting.
[[nodiscard]] LockState TryLock(int fd);
