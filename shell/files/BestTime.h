// The longest game survived, kept between runs in a small UTF-8 text file of our own:
//   # Grallow best time (3:07 of game time, 60 steps a second)
//   steps = 11241
// A file that is damaged, foreign or cannot be read is kept aside, never written over and never a
// reason not to play.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

inline constexpr const char* BestTimeFileName = "BestTime.txt";

// Where the file lives: ${XDG_DATA_HOME:-~/.local/share}/grallow for the installed command (a
// relative or empty XDG_DATA_HOME is ignored, as the XDG rules say), and the current folder, the
// one Setup.ini is in, otherwise (an empty path). Without a home to fall back on: the current
// folder too.
[[nodiscard]] std::filesystem::path BestTimeFolder(bool installed, const char* xdgDataHome, const char* home);

struct BestTimeRead {
    std::optional<std::uint64_t> Steps;  // none: no file yet, or not ours
    std::string Said;                    // what the player is told on stderr; empty when all is well
    bool MayWrite = true;  // false: something we could not move aside stands there, so it is not written over
};

// Reads `file`. Missing: no best yet. Unreadable, damaged or foreign: moved aside by the rule every
// player's file has (KeepAside: "<file>.bak", or "<file>.1.bak" and on when that holds other
// bytes; a backup is never written over) and reported. The folder is locked meanwhile, as while
// the best time is written (FolderLock).
[[nodiscard]] BestTimeRead ReadBestTime(const std::filesystem::path& file);

struct BestTimeKept {
    std::uint64_t Best = 0;  // the better of the file's, as it stands now, and this game's
    bool NewBest = false;    // this game's time was the better one (and kept, unless Said says not)
    std::string Said;        // what the player is told on stderr; empty when all is well
};

// Keeps `steps` when it beats the best time in `file` as it stands now: another game in the same
// folder may have kept a better one since this game read it, so the file is read again and
// written under the folder's lock (FolderLock), and the better time stays.
[[nodiscard]] BestTimeKept KeepBestTime(const std::filesystem::path& file, std::uint64_t steps);

// Keeps `steps` as the best time, making the folder when missing. The file is written beside and
// renamed into place, so a failure leaves the old one. Returns what failed, empty when kept.
[[nodiscard]] std::string WriteBestTime(const std::filesystem::path& file, std::uint64_t steps);
