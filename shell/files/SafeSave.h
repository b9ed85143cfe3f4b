// Keeping a player's files safe: one lock that lets one running game at a time read and write a
// folder's files, and one rule for putting an old file aside under a name no earlier backup holds.
// Setup.ini, Controls.ini and the best time are all read and saved under them.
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

// The lock on the folder `file` is in (the current folder for a bare name).
[[nodiscard]] FolderLock LockFolderOf(const std::string& file);

// How many backups a file may have: name.bak, then name.1.bak up to name.999.bak.
inline constexpr int MostBackups = 1000;

// A backup name for `name` that keeps every earlier one: "name.bak", or when that holds other
// bytes "name.1.bak", "name.2.bak", ... A backup holding the very bytes of `name` may be used
// again, also one of the names the best time's backups had before ("name.bak.2" to
// "name.bak.20"). Links `name` there without overwriting anything (renaming where the filesystem
// has no links) and returns the backup's name; `name` itself stays, when linked, until the caller
// replaces or removes it. IoError when no backup can be made.
[[nodiscard]] std::string KeepAside(const std::string& name);
