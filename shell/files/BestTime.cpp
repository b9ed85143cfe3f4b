#include "shell/files/BestTime.h"

#include "shell/layout/HelpPanels.h"
#include "shell/files/NameValueLine.h"
#include "shell/files/SafeSave.h"
#include "shell/files/ShownText.h"
#include "shell/files/TextFile.h"
#include "shell/StopSignals.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view Header = "# Grallow best time";
constexpr std::string_view StepsKey = "steps";
// Far more than the file ever holds; a bigger one is not ours and is not read to its end.
constexpr std::size_t MaxBytes = 4096;
// About 500 years of game time: more digits would be no time anyone survived.
constexpr std::size_t MaxDigits = 12;

// The steps the text holds, or why it is not ours.
std::optional<std::uint64_t> Parse(std::string_view text, std::string& why) {
    // Some editors begin a UTF-8 file with a byte-order mark; Controls.ini takes one too.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::optional<std::uint64_t> steps;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const NameValueLine line = SplitNameValue(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (first) {
            first = false;
            if (!line.Text.starts_with(Header)) {
                why = "not a best-time file of this game";
                return std::nullopt;
            }
            continue;
        }
        if (!line.Says) continue;
        const std::string_view value = line.Value;
        if (!line.HasEquals || line.Name != StepsKey || steps || value.empty() || value.size() > MaxDigits ||
            value.find_first_not_of("0123456789") != std::string_view::npos) {
            why = "damaged line \"" + ShownText(line.Text.substr(0, 60)) + "\"";
            return std::nullopt;
        }
        steps = std::stoull(std::string(value));
    }
    if (!steps) why = first ? "empty" : "no time in it";
    return steps;
}

// Moves the player's file aside by the one backup rule (KeepAside); its name, or empty with the
// reason in `why` when none could be had.
std::string MoveAside(const std::string& file, std::string& why) {
    try {
        const std::string kept = KeepAside(file);
        // Linked there, or the same bytes were kept already: the file itself goes.
        if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
            why = std::strerror(errno);
            return {};
        }
        return kept;
    } catch (const std::exception& e) {
        why = e.what();
        return {};
    }
}

}  // namespace

std::filesystem::path BestTimeFolder(bool installed, const char* xdgDataHome, const char* home) {
    if (!installed) return {};
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "grallow";
    if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".local/share/grallow";
    return {};
}

namespace {

BestTimeRead ReadLocked(const std::filesystem::path& file) {
    const std::string name = file.string();
    BestTimeRead read;
    std::string why;
    try {
        if (!RegularFileFound(name)) return read;
        TextFile in = TextFile::OpenToRead(name);
        std::string text;
        for (int c = in.ReadByte(); c != TextFile::End && text.size() <= MaxBytes; c = in.ReadByte()) {
            text.push_back(static_cast<char>(c));
        }
        if (text.size() > MaxBytes) {
            why = name + ": longer than " + std::to_string(MaxBytes) + " bytes";
        } else {
            read.Steps = Parse(text, why);
            if (read.Steps) return read;
            why = name + ": " + why;
        }
    } catch (const std::exception& e) {
        // A folder, a FIFO or a device there is not moved: only our own kind of file is.
        struct stat info {};
        if (::stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            read.Said = std::string(e.what()) + "; the best time is not kept";
            read.MayWrite = false;
            return read;
        }
        why = e.what();
    }
    std::string failed;
    const std::string kept = MoveAside(name, failed);
    if (kept.empty()) {
        read.Said = why + "; it could not be kept aside (" + failed + "), so the best time is not kept";
        read.MayWrite = false;
    } else {
        read.Said = why + "; kept as " + kept + ", the best time starts afresh";
    }
    return read;
}

// Writes the file; the caller holds the folder's lock.
void WriteLocked(const std::filesystem::path& file, std::uint64_t steps) {
    TextFile out = TextFile::Create(file.string());
    out.Write(std::string(Header) + " (" + GameTimeText(steps) + " of game time, 60 steps a second)\n");
    out.Write(std::string(StepsKey) + " = " + std::to_string(steps) + "\n");
    out.Close();
}

// The folder the file goes in, made when missing; what failed, or empty.
std::string MakeFolderOf(const std::filesystem::path& file) {
    std::error_code error;
    if (!file.has_parent_path()) return {};
    std::filesystem::create_directories(file.parent_path(), error);
    return error ? file.parent_path().string() + ": " + error.message() + "; the best time is not kept" : std::string();
}

}  // namespace

BestTimeRead ReadBestTime(const std::filesystem::path& file) {
    try {
        const FolderLock lock = LockFolderOf(file.string());
        return ReadLocked(file);
    } catch (const std::exception& e) {
        BestTimeRead read;
        read.Said = std::string(e.what()) + "; the best time is not kept";
        read.MayWrite = false;
        return read;
    }
}

std::string WriteBestTime(const std::filesystem::path& file, std::uint64_t steps) {
    try {
        if (std::string failed = MakeFolderOf(file); !failed.empty()) return failed;
        const FolderLock lock = LockFolderOf(file.string());
        WriteLocked(file, steps);
        return {};
    } catch (const std::exception& e) {
        return std::string(e.what()) + "; the best time is not kept";
    }
}

BestTimeKept KeepBestTime(const std::filesystem::path& file, std::uint64_t steps) {
    BestTimeKept kept{.Best = steps, .NewBest = true, .Said = {}};
    try {
        if (kept.Said = MakeFolderOf(file); !kept.Said.empty()) return kept;
        // Read again and written under one hold of the lock: no game writes between.
        const FolderLock lock = LockFolderOf(file.string());
        const BestTimeRead now = ReadLocked(file);
        kept.Said = now.Said;
        if (!now.MayWrite) return kept;
        if (now.Steps && *now.Steps >= steps) {
            kept.Best = *now.Steps;
            kept.NewBest = false;
            return kept;
        }
        WriteLocked(file, steps);
    } catch (const std::exception& e) {
        kept.Said = std::string(e.what()) + "; the best time is not kept";
    } catch (const StopDuringStartUp&) {
        kept.Said = file.string() + ": the best time is not kept: the game was asked to stop";
    }
    return kept;
}
