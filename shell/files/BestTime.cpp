#include "shell/files/BestTime.h"

#include "shell/HelpPanels.h"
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
constexpr int MaxBackups = 20;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The steps the text holds, or why it is not ours.
std::optional<std::uint64_t> Parse(std::string_view text, std::string& why) {
    // Some editors begin a UTF-8 file with a byte-order mark; Controls.ini takes one too.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::optional<std::uint64_t> steps;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (first) {
            first = false;
            if (!line.starts_with(Header)) {
                why = "not a best-time file of this game";
                return std::nullopt;
            }
            continue;
        }
        if (line.empty() || line.front() == '#') continue;
        const std::size_t equals = line.find('=');
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos ? "" : Trim(line.substr(equals + 1));
        if (key != StepsKey || steps || value.empty() || value.size() > MaxDigits ||
            value.find_first_not_of("0123456789") != std::string_view::npos) {
            why = "damaged line \"" + ShownText(line.substr(0, 60)) + "\"";
            return std::nullopt;
        }
        steps = std::stoull(std::string(value));
    }
    if (!steps) why = first ? "empty" : "no time in it";
    return steps;
}

// Renames `from` to `to` unless something is there already.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link fails just as surely on a taken name.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    return ::unlink(from.c_str()) == 0;
}

// Moves `file` to the first free backup name; that name, or empty when none could be had.
std::string MoveAside(const std::string& file) {
    for (int i = 1; i <= MaxBackups; ++i) {
        const std::string name = file + ".bak" + (i == 1 ? std::string() : "." + std::to_string(i));
        if (RenameNoReplace(file, name)) return name;
        if (errno != EEXIST) return {};
    }
    return {};
}

}  // namespace

std::filesystem::path BestTimeFolder(bool installed, const char* xdgDataHome, const char* home) {
    if (!installed) return {};
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "grallow";
    if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".local/share/grallow";
    return {};
}

BestTimeRead ReadBestTime(const std::filesystem::path& file) {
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
    const std::string kept = MoveAside(name);
    if (kept.empty()) {
        read.Said = why + "; it could not be kept aside (" + std::strerror(errno) + "), so the best time is not kept";
        read.MayWrite = false;
    } else {
        read.Said = why + "; kept as " + kept + ", the best time starts afresh";
    }
    return read;
}

BestTimeKept KeepBestTime(const std::filesystem::path& file, std::uint64_t steps) {
    BestTimeKept kept{.Best = steps, .NewBest = true, .Said = {}};
    try {
        std::error_code error;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
        // Another game ending at the same moment holds it for a few milliseconds at most.
        const FolderLock lock(file.has_parent_path() ? file.parent_path().string() : ".", file.string(), 2);
        const BestTimeRead now = ReadBestTime(file);
        if (!now.MayWrite) {
            kept.Said = now.Said;
            return kept;
        }
        if (now.Steps && *now.Steps >= steps) {
            kept.Best = *now.Steps;
            kept.NewBest = false;
            return kept;
        }
        kept.Said = now.Said;
        const std::string failed = WriteBestTime(file, steps);
        if (!failed.empty()) kept.Said += (kept.Said.empty() ? "" : "\n") + failed;
    } catch (const std::exception& e) {
        kept.Said = std::string(e.what()) + "; the best time is not kept";
    } catch (const StopDuringStartUp&) {
        kept.Said = file.string() + ": the best time is not kept: the game was asked to stop";
    }
    return kept;
}

std::string WriteBestTime(const std::filesystem::path& file, std::uint64_t steps) {
    try {
        std::error_code error;
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path(), error);
            if (error) return file.parent_path().string() + ": " + error.message() + "; the best time is not kept";
        }
        TextFile out = TextFile::Create(file.string());
        out.Write(std::string(Header) + " (" + GameTimeText(steps) + " of game time, 60 steps a second)\n");
        out.Write(std::string(StepsKey) + " = " + std::to_string(steps) + "\n");
        out.Close();
        return {};
    } catch (const std::exception& e) {
        return std::string(e.what()) + "; the best time is not kept";
    }
}
