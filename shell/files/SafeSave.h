// Keeping a player's file safe while it is replaced: a lock that lets one running game at a time
// read and write a folder's files, and putting the old file aside under a name that no earlier
// backup holds. With TextFile::Create and Close(keep) this is how Setup.ini is saved; any other
// file the game writes for the player can be saved the same way.
#pragma once

#include <string>

// Holds an exclusive lock (flock) on a folder while it lives; a second game waits for it. The
// folder gets no file of its own for it. A folder that cannot be opened goes unlocked, as before
// there was a lock. Waiting looks at the stop flag (StopDuringStartUp) and gives up after
// `seconds` with IoError naming `forFile` ("locked by another running game").
class FolderLock {
public:
    explicit FolderLock(const std::string& folder, const std::string& forFile, double seconds = 10);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

// A backup name for `name` that keeps every earlier one: "name.bak", or when that holds other
// bytes "name.1.bak", "name.2.bak", ... A backup holding the very bytes of `name` may be used again.
// Links `name` there without overwriting anything (renaming where the filesystem has no links)
// and returns the backup's name; `name` itself stays until the caller replaces it. IoError when
// no backup can be made.
[[nodiscard]] std::string KeepAside(const std::string& name);
