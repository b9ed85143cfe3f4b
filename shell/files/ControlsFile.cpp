/*
 * Turns the text of a controls file into player options, and options back into text. Loading works
 * under the folder's lock: with nothing there it writes the defaults, otherwise it gathers bytes
 * into lines of bounded length and passes each to ControlsReader::Take, which splits it, turns
 * away repeats and hands name and value to Set and SetKeys. Those fill read_, while line_ tells
 * Problem which line to blame. Finish comes last, because keys claimed by two actions can be
 * settled only when all lines are in. The reader, the default text and the settings screen's lines
 * share one set of names.
 */
#include "shell/files/ControlsFile.h"

#include "shell/files/IoError.h"
#include "shell/files/NameValueLine.h"
#include "shell/files/SafeSave.h"
#include "shell/files/ShownText.h"
#include "shell/files/TextFile.h"
#include "shell/input/GameKeys.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <ostream>
#include <strings.h>
#include <utility>

namespace {

// The limits are also spelled out in Set's message, the default text and the settings screen's
// comment, so a change here needs all of them.
constexpr float LeastSensitivity = 0.05f;
constexpr float MostSensitivity = 20;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";


// The sizes are compared first because a view need not end in a NUL; strncasecmp then stays within
// both.
bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// A text in double quotes, its control bytes as '?' (a file's escape sequences must not reach the
// terminal); one already in them as a whole (a letter key, "ц") is shown as it is, and one with a
// stray quote goes in single quotes, so that no quote is doubled.
std::string Quoted(std::string_view text) {
    const std::string shown = ShownText(text);
    // The size test keeps a lone quote mark from counting as both the opening and the closing one.
    if (shown.size() >= 2 && shown.front() == '"' && shown.back() == '"') return shown;
    const char mark = shown.find('"') == std::string::npos ? '"' : '\'';
    return mark + shown + mark;
}

// An empty list becomes "none", the word SetKeys reads back as no keys, so what is written here
// can be read again.
std::string KeysText(const std::vector<BoundKey>& keys) {
    if (keys.empty()) return "none";
    std::string text;
    for (const BoundKey& key : keys) text += (text.empty() ? "" : ", ") + KeyText(key);
    return text;
}

std::optional<bool> Flag(std::string_view value) {
    if (SameWord(value, "true")) return true;
    if (SameWord(value, "false")) return false;
    return std::nullopt;
}

// Gives nothing unless the whole value is a number within the range, both ends included.
std::optional<float> NumberFrom(std::string_view value, float least, float most) {
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars stops at the first character it cannot use, so "1.5x" gives 1.5 without an error;
    // only the test of `end` refuses it.
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    // Written as a negation so that "nan", which from_chars accepts, fails too: each comparison
    // with it is false.
    if (!(number >= least && number <= most)) return std::nullopt;
    return number;
}

struct FlagSetting {
    const char* Name;
    bool PlayerOptions::*Field;
    const char* Comment;
    bool OnSettingsScreen = true;  // the settings screen sets it
};

// Names are in lower case because Set and KnownSetting compare them exactly with a lower-cased
// name. The rows' order is their order in the written file.
const std::array<FlagSetting, 5> Flags{{
    {"invert_look", &PlayerOptions::InvertLook, "Moving the mouse or the right stick up looks down (true or false)."},
    {"auto_pause", &PlayerOptions::AutoPause, "Pause the game when its window loses the focus (true or false)."},
    {"gentle", &PlayerOptions::Gentle, "The gentler game for a first try (true or false)."},
    {"start_screen", &PlayerOptions::StartScreen, "Open on the start screen (true or false).", false},
    {"sound_captions", &PlayerOptions::SoundCaptions,
     "Show the dinosaur's footfalls and roar at the edge of the view, on their side (true or false)."},
}};

constexpr const char* SensitivityName = "mouse_sensitivity";
constexpr const char* LanguageName = "language";
constexpr const char* LanguageComment = "The game's language, ru or en; without this line it follows the locale.";
// Indexed by the action's number, so the order must follow Action's; a new action needs its text
// here, or its entry is a null pointer.
constexpr std::array<const char*, ActionCount> ActionComments{
    "Walk forward.", "Walk back.", "Step left.", "Step right.", "Sprint (costs strength).", "Jump."};

std::optional<Language> LanguageNamed(std::string_view value) {
    if (SameWord(value, "ru")) return Language::Russian;
    if (SameWord(value, "en")) return Language::English;
    return std::nullopt;
}
constexpr const char* RenderScaleName = "render_scale";
constexpr float LeastRenderScale = 0.4f;

std::optional<Action> ActionNamed(std::string_view name) {
    for (std::size_t i = 0; i < ActionCount; ++i) {
        if (SameWord(name, ActionName(static_cast<Action>(i)))) return static_cast<Action>(i);
    }
    return std::nullopt;
}

// Each name that Set handles must be known here as well; otherwise Take would not remember its
// line, and a second line would silently replace the first.
bool KnownSetting(std::string_view name) {
    if (name == SensitivityName || name == LanguageName || name == RenderScaleName || ActionNamed(name)) return true;
    return std::any_of(Flags.begin(), Flags.end(), [&](const FlagSetting& flag) { return name == flag.Name; });
}

}  // namespace

SDL_Scancode PresentLayoutPlace(char letter) { return SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(letter)); }

// Blames the line in line_. Clashes between keys are found last, so after 20 bad lines they are
// only counted.
void ControlsReader::Problem(std::string reason) {
    if (read_.Problems.size() < KeptProblems) {
        read_.Problems.push_back({line_, std::move(reason)});
    } else {
        ++read_.MoreProblems;
    }
}

// typedAt looks one way, letter against place, so both orders are tried. On a French layout the
// letter "w" is typed at the place SDL names Z, so those two are one key. The test for an unknown
// place keeps a letter the layout lacks from matching a key without a place.
bool ControlsReader::SameKey(const BoundKey& a, const BoundKey& b) const {
    if (a == b) return true;
    const auto typedAt = [&](const BoundKey& letter, const BoundKey& place) {
        return letter.Letter != 0 && place.Letter == 0 && place.Place != SDL_SCANCODE_UNKNOWN &&
               placeOf_(letter.Letter) == place.Place;
    };
    return typedAt(a, b) || typedAt(b, a);
}

// Stops at the first common pair; `mine` and `theirs` are set only when the result is true.
bool ControlsReader::Shared(const std::vector<BoundKey>& a, const std::vector<BoundKey>& b, BoundKey& mine,
                            BoundKey& theirs) const {
    for (const BoundKey& key : a) {
        for (const BoundKey& other : b) {
            if (!SameKey(key, other)) continue;
            mine = key;
            theirs = other;
            return true;
        }
    }
    return false;
}

void ControlsReader::Take(std::string_view line, bool cut) {
    // Counted before any return, so comments and blank lines count too and the reported numbers
    // match the player's editor.
    ++line_;
    if (line_ == 1 && line.substr(0, ByteOrderMark.size()) == ByteOrderMark) line.remove_prefix(ByteOrderMark.size());
    const NameValueLine split = SplitNameValue(line);
    if (!split.Says) return;
    // Tested after Says, so an overlong comment is not reported. The kept start of an overlong
    // setting may end in the middle of its value, so none of it is used.
    if (cut) return Problem("longer than " + std::to_string(LongestLine) + " bytes; the line is not used");
    // The names would end at it: "forward = Up\0garbage" is not Up.
    if (split.Text.find('\0') != std::string_view::npos) return Problem("holds a NUL byte; the line is not used");
    if (!split.HasEquals) {
        return Problem(Quoted(split.Text) + " is not \"name = value\"; the line is not used");
    }
    const std::string_view value = split.Value;
    std::string key(split.Name);
    // Lower case makes "Forward" and "forward" one setting in setOn_. The unsigned char matters:
    // tolower is undefined for negative values, which bytes beyond ASCII can be.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (const auto earlier = setOn_.find(key); earlier != setOn_.end()) {
        return Problem(key + " is already set on line " + std::to_string(earlier->second) + "; this line is not used");
    }
    Set(key, value);
    // Only the game's own names are kept: a file of unknown ones holds nothing in memory.
    if (KnownSetting(key)) setOn_.emplace(key, line_);
}

// Expects the name in lower case. A bad value changes nothing in read_.Options, which is how the
// setting keeps its default.
void ControlsReader::Set(std::string_view name, std::string_view value) {
    const PlayerOptions defaults;
    if (name == SensitivityName) {
        if (const std::optional<float> number = NumberFrom(value, LeastSensitivity, MostSensitivity)) {
            read_.Options.MouseSensitivity = *number;
        } else {
            Problem(Quoted(value) + " is not a number from 0.05 to 20; the default 1 is used");
        }
        return;
    }
    if (name == LanguageName) {
        if (const std::optional<Language> language = LanguageNamed(value)) {
            read_.Options.ChosenLanguage = *language;
        } else {
            Problem(Quoted(value) + " is neither ru nor en; the language follows the locale");
        }
        return;
    }
    if (name == RenderScaleName) {
        if (SameWord(value, "auto")) {
            read_.Options.AutoRenderScale = true;
        } else if (const std::optional<float> number = NumberFrom(value, LeastRenderScale, 1)) {
            read_.Options.RenderScale = *number;
        } else {
            Problem(Quoted(value) + " is neither auto nor a number from 0.4 to 1; the default 1 is used");
        }
        return;
    }
    for (const FlagSetting& flag : Flags) {
        if (name != flag.Name) continue;
        if (const std::optional<bool> on = Flag(value)) {
            read_.Options.*flag.Field = *on;
        } else {
            Problem(Quoted(value) + " is neither true nor false; the default " +
                    (defaults.*flag.Field ? "true" : "false") + " is used");
        }
        return;
    }
    if (const std::optional<Action> action = ActionNamed(name)) return SetKeys(*action, value);
    // Unknown names are not remembered in setOn_, so each such line gets this message, not the one
    // about a repeat.
    Problem("no setting is called " + Quoted(name) + "; the line is not used");
}

// All or nothing: the keys gather in a local list and are stored only when each word passes, so
// one bad name in "Up, Bogus" drops Up too. A refused line also leaves keysOn_ at 0, and the
// action then counts as one at its default.
void ControlsReader::SetKeys(Action action, std::string_view value) {
    const auto index = static_cast<std::size_t>(action);
    const std::vector<BoundKey> defaults = DefaultKeyBindings()[index];
    const std::string keepsDefault =
        std::string("; ") + ActionName(action) + " keeps its default " + KeysText(defaults);
    std::vector<BoundKey> keys;
    if (!SameWord(value, "none")) {
        std::string_view rest = value;
        while (true) {
            const std::size_t comma = rest.find(',');
            const std::string_view word = TrimBlanks(rest.substr(0, comma));
            const std::optional<BoundKey> key = KeyFromText(word);
            // Tested before `key`, so that an empty word is called missing, not misnamed. An empty
            // value, "Up,,W" and a trailing comma all end here.
            if (word.empty()) return Problem("a key is missing in " + Quoted(value) + keepsDefault);
            if (!key) return Problem(Quoted(word) + " is no key's name" + keepsDefault);
            // A letter is looked up in the layout first, so a key of the game's own is refused
            // under its letter as well as under its place.
            const SDL_Scancode place = key->Letter != 0 ? placeOf_(key->Letter) : key->Place;
            if (const GameKey* own = GameKeyAt(place)) {
                return Problem(Quoted(word) + " is the game's own key for " + own->Use + keepsDefault);
            }
            // A key named twice on the line is kept once, without a report.
            if (std::find(keys.begin(), keys.end(), *key) == keys.end()) keys.push_back(*key);
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    read_.Options.Keys[index] = std::move(keys);
    keysOn_[index] = line_;
}

// A key may hold one action only. The action whose line comes later goes back to its default,
// less any key an earlier one holds.
void ControlsReader::SettleKeysBoundTwice() {
    std::array<std::size_t, ActionCount> order{};
    for (std::size_t i = 0; i < ActionCount; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keysOn_[a] < keysOn_[b]; });
    KeyBindings& keys = read_.Options.Keys;
    // Each round leaves the actions up to `n` without a key in common, so later rounds can rely on
    // those before them.
    for (std::size_t n = 0; n < ActionCount; ++n) {
        const std::size_t action = order[n];
        for (std::size_t m = 0; m < n; ++m) {
            const std::size_t earlier = order[m];
            BoundKey mine;
            BoundKey theirs;
            if (!Shared(keys[action], keys[earlier], mine, theirs)) continue;
            std::vector<BoundKey> fallback = DefaultKeyBindings()[action];
            // Checked against all earlier actions, not just the one that clashed, since another
            // may hold a default key. The list can end up empty, leaving the action without keys.
            std::erase_if(fallback, [&](const BoundKey& key) {
                for (std::size_t k = 0; k < n; ++k) {
                    const std::vector<BoundKey>& held = keys[order[k]];
                    if (std::any_of(held.begin(), held.end(), [&](const BoundKey& h) { return SameKey(h, key); })) {
                        return true;
                    }
                }
                return false;
            });
            const std::string where =
                keysOn_[earlier] != 0 ? " on line " + std::to_string(keysOn_[earlier]) : " by default";
            const std::string which =
                mine == theirs ? KeyText(mine) : KeyText(mine) + " is the key of " + KeyText(theirs) + " in this layout,";
            // Problem reads line_, so it is lent the action's own line and then put back.
            const std::size_t line = line_;
            line_ = keysOn_[action];
            Problem(which + " is bound to " + ActionName(static_cast<Action>(earlier)) + where + " already; " +
                    ActionName(static_cast<Action>(action)) + " keeps its default " + KeysText(fallback));
            line_ = line;
            // Moved only after the message is built, since KeysText above still reads the list.
            keys[action] = std::move(fallback);
            break;
        }
    }
    // Clashes are added after the other problems but may belong to earlier lines; the stable sort
    // keeps the order of two on one line.
    std::stable_sort(read_.Problems.begin(), read_.Problems.end(),
                     [](const ControlsProblem& a, const ControlsProblem& b) { return a.Line < b.Line; });
}

// Moves the result out, so the reader is spent afterwards: call it once, after the last Take.
ControlsRead ControlsReader::Finish() {
    SettleKeysBoundTwice();
    return std::move(read_);
}

// An LF at the end starts no further line. `cut` is never passed, so LongestLine does not limit
// lines here.
ControlsRead ParseControls(std::string_view text, LetterPlace layout) {
    ControlsReader reader(layout);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        reader.Take(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return reader.Finish();
}

// Flags and keys come from PlayerOptions, but the two "= 1" values are written out: a changed
// default must be changed here and in Set's messages too. The language line stays a comment, as an
// active one would override the locale.
std::string DefaultControlsText() {
    const PlayerOptions defaults;
    std::string text =
        "# Grallow's controls. One setting a line, \"name = value\"; a line starting with # is a comment.\n"
        "# A line the game cannot use is reported when it starts, and that setting keeps its default.\n"
        "# The settings screen rewrites only its settings' lines; comments and other lines stay as\n"
        "# they are. Delete the file to have it written again with the defaults.\n"
        "\n"
        "# How fast the mouse and the gamepad's right stick turn the view: 1 is 0.3 degrees a pixel\n"
        "# of mouse motion, 2 twice as fast (0.05 to 20).\n";
    text += std::string(SensitivityName) + " = 1\n";
    text +=
        "# The 3-D view's share of the window's pixels each way, stretched over the window: fewer\n"
        "# pixels draw faster on a slow machine or a big window, and the status bar stays sharp\n"
        "# (0.4 to 1, or auto to hold about 30 frames a second).\n";
    text += std::string(RenderScaleName) + " = 1\n";
    for (const FlagSetting& flag : Flags) {
        text += std::string("# ") + flag.Comment + "\n" + flag.Name + " = " +
                (defaults.*flag.Field ? "true" : "false") + "\n";
    }
    text +=
        "# The game's language, ru or en. Without this line it follows the locale: Russian for ru and\n"
        "# for the C locale, English for any other.\n"
        "# language = en\n";
    text +=
        "\n"
        "# The keys of each action, separated by commas, or none. A key is SDL's name for its place on\n"
        "# the keyboard, the same place whatever the layout (W, Up, Left Shift, Keypad 8, Comma), or a\n"
        "# letter in double quotes for the key that types it in your layout (\"w\"). A key holds one\n"
        "# action only. The gamepad: left stick walks, right stick looks, A jumps, a bumper or trigger\n"
        "# sprints, Back shows the keys, Start pauses.\n";
    for (std::size_t i = 0; i < ActionCount; ++i) {
        text += std::string("# ") + ActionComments[i] + "\n" + ActionName(static_cast<Action>(i)) + " = " +
                KeysText(defaults.Keys[i]) + "\n";
    }
    return text;
}

// EditControlsText rewrites or adds a line for each entry, so a setting left out here, such as
// render_scale, stays as the player wrote it.
std::vector<ControlsLine> ScreenControlsLines(const PlayerOptions& options) {
    char sensitivity[32];
    // "%g" rounds to six significant digits, so the float nearest 0.05 is written as 0.05, without
    // its stray digits.
    std::snprintf(sensitivity, sizeof sensitivity, "%g", static_cast<double>(options.MouseSensitivity));
    std::vector<ControlsLine> lines{
        {SensitivityName, sensitivity, "How fast the mouse and the right stick turn the view (0.05 to 20)."}};
    for (const FlagSetting& flag : Flags) {
        if (flag.OnSettingsScreen) lines.push_back({flag.Name, options.*flag.Field ? "true" : "false", flag.Comment});
    }
    // With no language chosen there is no entry, so saving does not fix the language the locale
    // gave.
    if (options.ChosenLanguage) {
        lines.push_back({LanguageName, *options.ChosenLanguage == Language::Russian ? "ru" : "en", LanguageComment});
    }
    for (std::size_t i = 0; i < ActionCount; ++i) {
        lines.push_back({ActionName(static_cast<Action>(i)), KeysText(options.Keys[i]), ActionComments[i]});
    }
    return lines;
}

namespace {

void Say(std::ostream& report, const std::string& name, const std::string& what) {
    report << FullPathOf(name) << ": " << what << "\n";
}

// An IoError from any of the three steps ends here as one line in the report, so a folder that
// cannot be written does not stop the game.
void WriteDefaults(std::ostream& report, const std::string& name) {
    try {
        TextFile file = TextFile::Create(name);
        file.Write(DefaultControlsText());
        file.Close();
    } catch (const IoError& e) {
        report << e.what() << "; playing with the default controls\n";
    }
}

ControlsRead ReadFile(const std::string& name) {
    TextFile file = TextFile::OpenToRead(name);
    ControlsReader reader;
    std::string line;
    bool cut = false;
    int byte = 0;
    while ((byte = file.ReadByte()) != TextFile::End) {
        if (byte == '\n') {
            reader.Take(line, cut);
            line.clear();
            // The first 1024 bytes are kept; byte 1025 sets `cut`, and the rest is skipped up to
            // the LF. A CR counts as a byte here, since it is dropped only later.
            cut = false;
        } else if (line.size() < ControlsReader::LongestLine) {
            line += static_cast<char>(byte);
        } else {
            cut = true;
        }
    }
    // Passes on a last line that has no LF; after a final LF there is nothing left to pass.
    if (!line.empty() || cut) reader.Take(line, cut);
    file.Close();
    return reader.Finish();
}

}  // namespace

// Quoted letters are looked up in SDL's present keymap, so call this once SDL's video has started.
PlayerOptions LoadControls(std::ostream& report, const std::string& name) {
    ControlsRead read;
    try {
        // As Setup.ini beside it: one running game at a time reads or writes the folder's files.
        const FolderLock lock = LockFolderOf(name);
        if (!RegularFileFound(name)) {
            WriteDefaults(report, name);
            return {};
        }
        // Assigned only when the whole file was read; an error halfway gives plain defaults, not
        // half of the player's settings.
        read = ReadFile(name);
    } catch (const IoError& e) {
        report << e.what() << "; playing with the default controls\n";
        return {};
    }
    const std::size_t shown = std::min(read.Problems.size(), ControlsReader::KeptProblems);
    for (std::size_t i = 0; i < shown; ++i) {
        Say(report, name, "line " + std::to_string(read.Problems[i].Line) + ": " + read.Problems[i].Reason);
    }
    // With 25 problems, 20 are shown and this says 5 more.
    if (const std::size_t more = read.Problems.size() - shown + read.MoreProblems; more > 0) {
        Say(report, name, std::to_string(more) + " more lines are not used either");
    }
    return read.Options;
}
