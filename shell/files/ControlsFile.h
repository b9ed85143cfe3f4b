// The controls file, Controls.ini beside Setup.ini: UTF-8 text, one "name = value" a line, lines
// starting with "#" are comments. It holds the look's speed and direction, the pause on focus loss,
// the gentle game and each action's keys (shell/input/PlayerOptions.h). Missing, it is written with its
// defaults and a comment on each line; there, the game changes only the lines of the settings the
// settings screen sets (shell/files/ControlsWriter.h). A line the game cannot use is
// reported once, naming the file and the line, and that setting keeps its default.
#pragma once

#include "shell/input/PlayerOptions.h"

#include <cstddef>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* ControlsFileName = "Controls.ini";

struct ControlsProblem {
    std::size_t Line = 0;
    std::string Reason;  // "\"fast\" is not a number from 0.05 to 20; the default 1 is used"
    friend bool operator==(const ControlsProblem&, const ControlsProblem&) = default;
};

struct ControlsRead {
    PlayerOptions Options;
    std::vector<ControlsProblem> Problems;  // in line order, the first KeptProblems of them
    std::size_t MoreProblems = 0;           // found beyond those, counted only
};

// The place of the key that types `letter` in the layout the player has on; unknown when none
// does or the layout is not known.
using LetterPlace = SDL_Scancode (*)(char letter);
// SDL's keymap of the present layout (known once SDL's video has started).
[[nodiscard]] SDL_Scancode PresentLayoutPlace(char letter);

// Reads a controls file a line at a time, so that no file holds more than a line in memory, and
// of its problems only those that are reported.
class ControlsReader {
public:
    explicit ControlsReader(LetterPlace layout = PresentLayoutPlace) : placeOf_(layout) {}
    // The next line without its LF; a CR before it, and a byte-order mark before the first line,
    // are dropped here. `cut` says the line was longer than was kept.
    void Take(std::string_view line, bool cut = false);
    // The options the lines give, each bad line's setting at its default, and the problems found.
    [[nodiscard]] ControlsRead Finish();

    static constexpr std::size_t LongestLine = 1024;
    // A file of nothing but bad lines says this many and then how many more.
    static constexpr std::size_t KeptProblems = 20;

private:
    void Problem(std::string reason);
    // The same key: the same place or letter, or a place and the letter it types in the layout.
    [[nodiscard]] bool SameKey(const BoundKey& a, const BoundKey& b) const;
    [[nodiscard]] bool Shared(const std::vector<BoundKey>& a, const std::vector<BoundKey>& b, BoundKey& mine,
                              BoundKey& theirs) const;
    void Set(std::string_view name, std::string_view value);
    void SetKeys(Action action, std::string_view value);
    void SettleKeysBoundTwice();

    LetterPlace placeOf_;
    ControlsRead read_;
    std::size_t line_ = 0;
    std::map<std::string, std::size_t> setOn_;       // each setting's line
    std::array<std::size_t, ActionCount> keysOn_{};  // each action's line, 0 for its default
};

// A whole text split at LF, for tests and tools.
[[nodiscard]] ControlsRead ParseControls(std::string_view text, LetterPlace layout = PresentLayoutPlace);
// The file as the game writes it: every setting at its default, each with its comment.
[[nodiscard]] std::string DefaultControlsText();

// One setting's line as the game writes it: its name, its value, and the comment above it.
struct ControlsLine {
    std::string Name;
    std::string Value;
    std::string Comment;
};
// The settings the settings screen sets, with their values in `options`, in the file's order (the
// language only when one is chosen).
[[nodiscard]] std::vector<ControlsLine> ScreenControlsLines(const PlayerOptions& options);

// Reads `name` from the current folder, or writes it with the defaults when nothing is there.
// Every problem goes to `report` as one line naming the file by its full path: a bad line, a file
// that cannot be read or written, a folder or device of that name. None stops the game: the
// defaults stand in. Never writes over anything that is there.
[[nodiscard]] PlayerOptions LoadControls(std::ostream& report, const std::string& name = ControlsFileName);
