// The controls file: what each line gives, what is reported for a line the game cannot use, and
// the file itself (written when missing, never written over).
#include "shell/files/ControlsFile.h"

#include "tests/TestData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using testdata::CurrentDir;
using testdata::TempDir;

// A key bound by its place on the keyboard: the scancode is set and the letter is 0. Letter below
// fills the other field instead, so Place(SDL_SCANCODE_W) and Letter('w') are different values
// even where one key is behind both.
BoundKey Place(SDL_Scancode code) { return {code, 0}; }
// A key bound by the letter it types, kept in lower case in these tests; which place that is
// depends on the player's layout.
BoundKey Letter(char c) { return {SDL_SCANCODE_UNKNOWN, c}; }
// Keys holds one list per action, with the Action value as the index. The list is returned as a
// copy, so it can be compared after the options are gone.
std::vector<BoundKey> KeysOf(const PlayerOptions& options, Action action) {
    return options.Keys[static_cast<std::size_t>(action)];
}

// Compares field by field with a freshly made PlayerOptions, so a failure shows which setting
// moved; name only labels the message. A field added to PlayerOptions needs a line here too, or a
// bad line that changes it would pass unseen.
void ExpectDefaults(const PlayerOptions& o, const char* name) {
    const PlayerOptions d;
    EXPECT_EQ(o.AutoPause, d.AutoPause) << name;
    EXPECT_EQ(o.Gentle, d.Gentle) << name;
    EXPECT_EQ(o.MouseSensitivity, d.MouseSensitivity) << name;
    EXPECT_EQ(o.InvertLook, d.InvertLook) << name;
    EXPECT_EQ(o.RenderScale, d.RenderScale) << name;
    EXPECT_EQ(o.AutoRenderScale, d.AutoRenderScale) << name;
    EXPECT_EQ(o.Keys, d.Keys) << name;
    EXPECT_EQ(o.SoundCaptions, d.SoundCaptions) << name;
    EXPECT_EQ(o.ChosenLanguage, d.ChosenLanguage) << name;
}

// Spells the defaults out as plain values. ExpectDefaults measures against PlayerOptions itself
// and would still pass if a default were changed there, so this is the test that notices such a
// change.
TEST(ControlsFile, TheDefaultsPlayAsTheGameAlwaysPlayed) {
    const PlayerOptions o;
    EXPECT_TRUE(o.AutoPause);
    EXPECT_FALSE(o.Gentle);
    EXPECT_EQ(o.MouseSensitivity, 1.0f);
    EXPECT_FALSE(o.InvertLook);
    EXPECT_EQ(o.RenderScale, 1.0f);  // every pixel drawn, as always
    EXPECT_FALSE(o.AutoRenderScale);
    // An arrow, or the key that types the letter in the player's layout; either Shift; Space.
    EXPECT_EQ(KeysOf(o, Action::Forward), (std::vector{Place(SDL_SCANCODE_UP), Letter('w')}));
    // The order inside a list counts in the comparison: the arrow comes first, then the letter,
    // which is also the order in which the defaults are written to the file.
    EXPECT_EQ(KeysOf(o, Action::Back), (std::vector{Place(SDL_SCANCODE_DOWN), Letter('s')}));
    EXPECT_EQ(KeysOf(o, Action::Left), (std::vector{Place(SDL_SCANCODE_LEFT), Letter('a')}));
    EXPECT_EQ(KeysOf(o, Action::Right), (std::vector{Place(SDL_SCANCODE_RIGHT), Letter('d')}));
    EXPECT_EQ(KeysOf(o, Action::Sprint), (std::vector{Place(SDL_SCANCODE_LSHIFT), Place(SDL_SCANCODE_RSHIFT)}));
    EXPECT_EQ(KeysOf(o, Action::Jump), (std::vector{Place(SDL_SCANCODE_SPACE)}));
}

// Sends the default text through the parser and expects the default options back with nothing
// reported, so the writer of the defaults and the reader have to agree on each name and value
// format.
TEST(ControlsFile, TheWrittenDefaultsReadBackAsTheDefaultsWithACommentOnEachSetting) {
    const std::string text = DefaultControlsText();
    const ControlsRead read = ParseControls(text);
    EXPECT_TRUE(read.Problems.empty());
    ExpectDefaults(read.Options, "the written defaults");
    // Every setting's line follows a comment line.
    std::istringstream lines(text);
    std::string line, previous;
    int settings = 0;
    // A line that is not empty and does not start with # counts as a setting. The line directly
    // above must be a comment, so even a blank line between the two fails.
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] != '#') {
            ++settings;
            // substr(0, 1) of an empty string is an empty string and does not throw, so a setting
            // on the very first line or below a blank one fails the comparison cleanly.
            EXPECT_EQ(previous.substr(0, 1), "#") << "no comment above \"" << line << "\"";
        }
        previous = line;
    }
    // The language line is itself commented out and is therefore not among the 13. Adding a
    // setting to the default text changes this number.
    EXPECT_EQ(settings, 13);
    EXPECT_NE(text.find("# language = en\n"), std::string::npos) << "the language follows the locale by default";
    // Quotes mark a key by its letter, a bare name marks a key by its place: Up and "w" are
    // written differently because they are bound differently.
    EXPECT_NE(text.find("forward = Up, \"w\"\n"), std::string::npos);
    EXPECT_NE(text.find("sprint = Left Shift, Right Shift\n"), std::string::npos);
}

// One text that must be read without any problem, and the check of what it gives. The check is a
// plain function pointer, so the lambdas in the table cannot capture anything.
struct GoodCase {
    const char* name;
    const char* text;
    void (*check)(const PlayerOptions&);
};

// Each text is parsed by itself, so a row's settings start from the defaults. The rows also cover
// the forms that are let through: no spaces around the equals sign, tabs, any letter case, a last
// line without its line end.
TEST(ControlsFile, EachSettingIsRead) {
    const GoodCase cases[] = {
        {"sensitivity", "mouse_sensitivity = 2.5\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.MouseSensitivity, 2.5f); }},
        {"the least sensitivity", "mouse_sensitivity=0.05",
         [](const PlayerOptions& o) { EXPECT_EQ(o.MouseSensitivity, 0.05f); }},
        {"invert", "invert_look = TRUE\n", [](const PlayerOptions& o) { EXPECT_TRUE(o.InvertLook); }},
        {"a render scale", "render_scale = 0.5\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.RenderScale, 0.5f); EXPECT_FALSE(o.AutoRenderScale); }},
        {"the automatic render scale", "render_scale = Auto\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.RenderScale, 1.0f); EXPECT_TRUE(o.AutoRenderScale); }},
        {"no auto-pause", "auto_pause = false\n", [](const PlayerOptions& o) { EXPECT_FALSE(o.AutoPause); }},
        {"gentle", "  gentle\t=\ttrue  \n", [](const PlayerOptions& o) { EXPECT_TRUE(o.Gentle); }},
        {"a rebound key by place", "forward = I\n",
         [](const PlayerOptions& o) { EXPECT_EQ(KeysOf(o, Action::Forward), (std::vector{Place(SDL_SCANCODE_I)})); }},
        {"names ignore letter case", "Sprint = left ctrl, KEYPAD 0\n",
         [](const PlayerOptions& o) {
             // Setting names and key names are both matched without regard to case, and a name may
             // contain a space: "left ctrl" is one key, since only the comma separates keys.
             // "KEYPAD 0" is the keypad's own key.
             EXPECT_EQ(KeysOf(o, Action::Sprint), (std::vector{Place(SDL_SCANCODE_LCTRL), Place(SDL_SCANCODE_KP_0)}));
         }},
        {"a letter by the layout, the comma key", "jump = \"J\", Comma\n",
         [](const PlayerOptions& o) {
             // The quoted capital "J" is stored as the lower-case letter j. The comma key has to
             // be given by its name, because a comma in the value separates two keys.
             EXPECT_EQ(KeysOf(o, Action::Jump), (std::vector{Letter('j'), Place(SDL_SCANCODE_COMMA)}));
         }},
        {"no key", "jump = none\n", [](const PlayerOptions& o) { EXPECT_TRUE(KeysOf(o, Action::Jump).empty()); }},
        {"moving a default key to another action", "forward = Up\nback = W, Down\n",
         [](const PlayerOptions& o) {
             // The given list replaces the default one as a whole: "forward = Up" also gives up
             // the letter w, which is what leaves the key at W free for back on the next line.
             EXPECT_EQ(KeysOf(o, Action::Forward), (std::vector{Place(SDL_SCANCODE_UP)}));
             EXPECT_EQ(KeysOf(o, Action::Back), (std::vector{Place(SDL_SCANCODE_W), Place(SDL_SCANCODE_DOWN)}));
         }},
        {"CR LF lines", "invert_look = true\r\ngentle = true\r\n",
         [](const PlayerOptions& o) { EXPECT_TRUE(o.InvertLook && o.Gentle); }},
        {"a byte-order mark", "\xEF\xBB\xBFinvert_look = true\n",
         [](const PlayerOptions& o) { EXPECT_TRUE(o.InvertLook); }},
        {"sound captions", "sound_captions = true\n", [](const PlayerOptions& o) { EXPECT_TRUE(o.SoundCaptions); }},
        {"English", "language = en\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.ChosenLanguage, std::optional{Language::English}); }},
        {"Russian, any letter case", "Language = RU\n",
         [](const PlayerOptions& o) { EXPECT_EQ(o.ChosenLanguage, std::optional{Language::Russian}); }},
        {"comments and blank lines", "# invert_look = true\n\n   # x\ngentle = true",
         [](const PlayerOptions& o) { EXPECT_TRUE(!o.InvertLook && o.Gentle); }},
    };
    // Both halves matter for each row: nothing may be reported, and the option must have the new
    // value. A line that was silently skipped would pass the first check and fail the second.
    for (const GoodCase& c : cases) {
        const ControlsRead read = ParseControls(c.text);
        EXPECT_TRUE(read.Problems.empty()) << c.name << ": " << (read.Problems.empty() ? "" : read.Problems[0].Reason);
        c.check(read.Options);
    }
}

// Layouts for the rows that bind a key by place and by letter: the US one, and the French one,
// where the key at Q's place types "a" and the one at W's place types "z".
SDL_Scancode UsPlace(char c) {
    // SDL numbers the letter scancodes from A to Z in order, so 'c' gives SDL_SCANCODE_A + 2,
    // which is SDL_SCANCODE_C. Any other character has no place here and gives
    // SDL_SCANCODE_UNKNOWN.
    return c >= 'a' && c <= 'z' ? static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')) : SDL_SCANCODE_UNKNOWN;
}
// Swaps a with q and z with w, and leaves the rest to UsPlace. With it "back = W" is accepted,
// since forward's default "w" is now at Z's place; "back = Z" is refused for the same reason.
SDL_Scancode FrenchPlace(char c) {
    switch (c) {
        case 'a': return SDL_SCANCODE_Q;
        case 'q': return SDL_SCANCODE_A;
        case 'z': return SDL_SCANCODE_W;
        case 'w': return SDL_SCANCODE_Z;
        default: return UsPlace(c);
    }
}

// One text with the exact reports it must give and the options that must come out. An empty
// problems list marks a row that looks like a clash but is accepted.
struct BadCase {
    const char* name;
    // A std::string and not a const char*, because one row holds a NUL byte in the middle. That
    // row passes its length, 21: 12 characters, the NUL, 7 more and the LF; without the length the
    // text would end at the NUL.
    std::string text;
    // Compared as a whole: the number of reports, their order, the line numbers counted from 1,
    // and the wording.
    std::vector<ControlsProblem> problems;
    void (*check)(const PlayerOptions&);
    // Rows that leave this out are judged by the US layout. The layout decides whether a key given
    // by place and one given by letter are the same key.
    LetterPlace layout = UsPlace;
};

// A refused value leaves its setting at the default, while a repeated setting keeps what its first
// line gave. Control bytes from the file come back as "?" in the report: the ESC in the forward
// row is shown as "?[2J".
TEST(ControlsFile, ABadLineIsReportedWithItsLineAndReasonAndItsSettingKeepsItsDefault) {
    // Captures nothing, so it converts to the function pointer in BadCase. Rows in which some line
    // does take effect bring their own check instead.
    const auto defaults = [](const PlayerOptions& o) { ExpectDefaults(o, "defaults"); };
    const BadCase cases[] = {
        {"no equals sign", "gentle\n", {{1, "\"gentle\" is not \"name = value\"; the line is not used"}}, defaults},
        {"an unknown setting",
         "# a comment\nspeed = 3\n",
         {{2, "no setting is called \"speed\"; the line is not used"}},
         defaults},
        {"not a number",
         "mouse_sensitivity = fast\n",
         {{1, "\"fast\" is not a number from 0.05 to 20; the default 1 is used"}},
         defaults},
        {"a number with more after it",
         "mouse_sensitivity = 2x\n",
         {{1, "\"2x\" is not a number from 0.05 to 20; the default 1 is used"}},
         defaults},
        {"too small",
         "mouse_sensitivity = 0\n",
         {{1, "\"0\" is not a number from 0.05 to 20; the default 1 is used"}},
         defaults},
        {"too large",
         "mouse_sensitivity = 21\n",
         {{1, "\"21\" is not a number from 0.05 to 20; the default 1 is used"}},
         defaults},
        {"not a number at all",
         "mouse_sensitivity = nan\n",
         {{1, "\"nan\" is not a number from 0.05 to 20; the default 1 is used"}},
         defaults},
        {"a render scale too small",
         "render_scale = 0.3\n",
         {{1, "\"0.3\" is neither auto nor a number from 0.4 to 1; the default 1 is used"}},
         defaults},
        {"a render scale above every pixel",
         "render_scale = 1.5\n",
         {{1, "\"1.5\" is neither auto nor a number from 0.4 to 1; the default 1 is used"}},
         defaults},
        {"no flag",
         "auto_pause = yes\n",
         {{1, "\"yes\" is neither true nor false; the default true is used"}},
         defaults},
        {"an empty value",
         "invert_look =\n",
         {{1, "\"\" is neither true nor false; the default false is used"}},
         defaults},
        {"an unknown key name",
         "forward = Up, Wubble\n",
         {{1, "\"Wubble\" is no key's name; forward keeps its default Up, \"w\""}},
         defaults},
        {"a key missing between commas",
         "jump = Space,,Return\n",
         {{1, "a key is missing in \"Space,,Return\"; jump keeps its default Space"}},
         defaults},
        {"more than one letter in quotes: the quotes are not doubled",
         "jump = \"ab\"\n",
         {{1, "\"ab\" is no key's name; jump keeps its default Space"}},
         defaults},
        {"a Cyrillic letter, which no key of a Latin layout types",
         "jump = Space, \"ц\"\n",
         {{1, "\"ц\" is no key's name; jump keeps its default Space"}},
         defaults},
        {"a stray quote is shown in other quotes",
         "jump = \"a\n",
         {{1, "'\"a' is no key's name; jump keeps its default Space"}},
         defaults},
        {"no language",
         "language = fr\n",
         {{1, "\"fr\" is neither ru nor en; the language follows the locale"}},
         defaults},
        {"a setting given twice: the first counts",
         "gentle = true\ngentle = false\n",
         {{2, "gentle is already set on line 1; this line is not used"}},
         [](const PlayerOptions& o) { EXPECT_TRUE(o.Gentle); }},
        {"the language given twice: the first counts",
         "language = en\nlanguage = ru\n",
         {{2, "language is already set on line 1; this line is not used"}},
         [](const PlayerOptions& o) { EXPECT_EQ(o.ChosenLanguage, Language::English); }},
        {"the render scale given twice",
         "render_scale = auto\nrender_scale = 0.5\n",
         {{2, "render_scale is already set on line 1; this line is not used"}},
         [](const PlayerOptions& o) { EXPECT_TRUE(o.AutoRenderScale); }},
        {"F2, F3 and Tab are the game's own",
         "jump = F2\nsprint = Tab\n",
         {{1, "\"F2\" is the game's own key for lifting the dinosaur's model; jump keeps its default Space"},
          {2, "\"Tab\" is the game's own key for the settings on the pause screen; sprint keeps its default Left Shift, Right Shift"}},
         defaults},
        {"a key bound twice: the later line keeps its default",
         "forward = I\nback = I, K\n",
         {{2, "I is bound to forward on line 1 already; back keeps its default Down, \"s\""}},
         [](const PlayerOptions& o) {
             EXPECT_EQ(KeysOf(o, Action::Forward), (std::vector{Place(SDL_SCANCODE_I)}));
             // One clash refuses the whole line: K was free, yet back does not get it. Neither
             // Down nor "s" was taken by forward, so back has its full default.
             EXPECT_EQ(KeysOf(o, Action::Back), (std::vector{Place(SDL_SCANCODE_DOWN), Letter('s')}));
         }},
        {"a key another action has by default",
         "jump = Up\n",
         {{1, "Up is bound to forward by default already; jump keeps its default Space"}},
         defaults},
        {"keys swapped between actions",
         "forward = Down\nback = Up\n",
         {},
         [](const PlayerOptions& o) {
             EXPECT_EQ(KeysOf(o, Action::Forward), (std::vector{Place(SDL_SCANCODE_DOWN)}));
             EXPECT_EQ(KeysOf(o, Action::Back), (std::vector{Place(SDL_SCANCODE_UP)}));
         }},
        {"the default that stands in loses the keys taken",
         "forward = Down\nback = Space\n",
         {{2, "Space is bound to jump by default already; back keeps its default \"s\""}},
         [](const PlayerOptions& o) {
             EXPECT_EQ(KeysOf(o, Action::Back), (std::vector{Letter('s')}));
             EXPECT_EQ(KeysOf(o, Action::Jump), (std::vector{Place(SDL_SCANCODE_SPACE)}));
         }},
        {"a key by place and by letter",
         "forward = W\nback = \"w\"\n",
         {{2, "\"w\" is the key of W in this layout, is bound to forward on line 1 already; back keeps its default Down, \"s\""}},
         [](const PlayerOptions& o) {
             // The two lines name the same key in different ways: UsPlace('w') is SDL_SCANCODE_W.
             // The earlier line wins, and the one bound by letter is refused.
             EXPECT_EQ(KeysOf(o, Action::Forward), (std::vector{Place(SDL_SCANCODE_W)}));
             EXPECT_EQ(KeysOf(o, Action::Back), (std::vector{Place(SDL_SCANCODE_DOWN), Letter('s')}));
         }},
        {"a place whose letter another action has by default",
         "back = W\n",
         {{1, "W is the key of \"w\" in this layout, is bound to forward by default already; back keeps its default Down, \"s\""}},
         defaults},
        {"a place and a letter of other keys in another layout",
         "back = W\n",
         {},
         [](const PlayerOptions& o) { EXPECT_EQ(KeysOf(o, Action::Back), (std::vector{Place(SDL_SCANCODE_W)})); },
         FrenchPlace},
        {"the letter's key in another layout",
         "back = Z\n",
         {{1, "Z is the key of \"w\" in this layout, is bound to forward by default already; back keeps its default Down, \"s\""}},
         defaults,
         FrenchPlace},
        {"Escape", "jump = Escape\n", {{1, "\"Escape\" is the game's own key for quitting; jump keeps its default Space"}}, defaults},
        {"Enter", "jump = Return\n", {{1, "\"Return\" is the game's own key for a new game and full screen; jump keeps its default Space"}}, defaults},
        {"Keypad Enter", "jump = Keypad Enter\n", {{1, "\"Keypad Enter\" is the game's own key for a new game; jump keeps its default Space"}}, defaults},
        {"P", "jump = Space, P\n", {{1, "\"P\" is the game's own key for the pause; jump keeps its default Space"}}, defaults},
        {"the letter p", "jump = \"p\"\n", {{1, "\"p\" is the game's own key for the pause; jump keeps its default Space"}}, defaults},
        {"Pause", "sprint = Pause\n", {{1, "\"Pause\" is the game's own key for the pause; sprint keeps its default Left Shift, Right Shift"}}, defaults},
        {"F1", "jump = F1\n", {{1, "\"F1\" is the game's own key for showing the keys; jump keeps its default Space"}}, defaults},
        {"F11", "jump = F11\n", {{1, "\"F11\" is the game's own key for full screen; jump keeps its default Space"}}, defaults},
        {"a NUL in a line", std::string("forward = Up\0garbage\n", 21), {{1, "holds a NUL byte; the line is not used"}}, defaults},
        {"control bytes in a report",
         "forward = \x1b[2J\nspeed\x07 = 1\n",
         {{1, "\"\x3f[2J\" is no key's name; forward keeps its default Up, \"w\""},
          {2, "no setting is called \"speed?\"; the line is not used"}},
         defaults},
        {"CR-only line ends: one line",
         "gentle = true\rjump = Up\r",
         {{1, "\"true?jump = Up\" is neither true nor false; the default false is used"}},
         defaults},
        {"CR LF and a bad line",
         "gentle = maybe\r\n",
         {{1, "\"maybe\" is neither true nor false; the default false is used"}},
         defaults},
        {"a bad line among good ones",
         "invert_look = true\nfoo\ngentle = true\n",
         {{2, "\"foo\" is not \"name = value\"; the line is not used"}},
         [](const PlayerOptions& o) { EXPECT_TRUE(o.InvertLook && o.Gentle); }},
    };
    for (const BadCase& c : cases) {
        // The layout goes in with the text, so the results do not depend on the keyboard of the
        // machine that runs the tests.
        const ControlsRead read = ParseControls(c.text, c.layout);
        // A row can fail because an expected report did not come, and then there is no first
        // problem to print; the message has to ask before it reads Problems[0].
        EXPECT_EQ(read.Problems, c.problems)
            << c.name << ": " << (read.Problems.empty() ? "no problem" : read.Problems[0].Reason);
        // Runs even when the reports differ, so one run shows both what was said and what was set.
        c.check(read.Options);
    }
}

TEST(ControlsFile, ATooLongLineIsReportedAndTheNextLinesStillCount) {
    ControlsReader reader;
    // The line is LongestLine characters long and comes with the flag set; the normal line after
    // it leaves the flag out.
    reader.Take(std::string(ControlsReader::LongestLine, 'x'), true);
    reader.Take("gentle = true");
    const ControlsRead read = reader.Finish();
    // ASSERT and not EXPECT: the next line reads Problems[0], which must not happen on an empty
    // list.
    ASSERT_EQ(read.Problems.size(), 1u);
    EXPECT_EQ(read.Problems[0].Line, 1u);
    EXPECT_TRUE(read.Options.Gentle);
}

// A huge file of bad names: only the reported lines are kept, the rest only counted.
TEST(ControlsFile, OnlyTheReportedLinesAreKept) {
    // Each line has its own name, so these are 100000 separate unknown settings and not repeats of
    // one.
    ControlsReader reader;
    for (int i = 0; i < 100000; ++i) reader.Take("bad_name_" + std::to_string(i) + " = 1");
    const ControlsRead read = reader.Finish();
    EXPECT_EQ(read.Problems.size(), ControlsReader::KeptProblems);
    // Kept and counted problems together make up all the lines, so none is lost from the total.
    EXPECT_EQ(read.MoreProblems, 100000 - ControlsReader::KeptProblems);
    // Each line gives one problem and lines count from 1, so the last kept problem has the line
    // number KeptProblems. This shows that the first problems are kept, not the latest.
    EXPECT_EQ(read.Problems.back().Line, ControlsReader::KeptProblems);
}

using testdata::ReadText;
using testdata::WriteText;

// LoadControls gets no path here and works in the current folder, so the test first moves into a
// temporary one. The folder is declared before CurrentDir: locals are destroyed in reverse order,
// so CurrentDir ends while the folder still exists.
TEST(ControlsFileOnDisk, AMissingFileIsWrittenWithTheDefaultsAndSaysNothing) {
    const TempDir dir;
    const CurrentDir in(dir.Path());
    std::ostringstream report;
    ExpectDefaults(LoadControls(report), "missing");
    // A first start is no error: the defaults are written without a word to the player.
    EXPECT_EQ(report.str(), "");
    EXPECT_EQ(ReadText(dir / "Controls.ini"), DefaultControlsText());
}

// Mixes a byte-order mark, CR LF ends, good lines and one bad line. The lines after the bad one
// still count, and the file must hold the same text afterwards.
TEST(ControlsFileOnDisk, ThePlayersFileIsReadAndNeverWrittenOver) {
    const TempDir dir;
    const CurrentDir in(dir.Path());
    const std::string text = "\xEF\xBB\xBF# mine\r\nforward = I\r\nbogus\r\nmouse_sensitivity = 2\r\n";
    WriteText(dir / "Controls.ini", text);
    std::ostringstream report;
    const PlayerOptions o = LoadControls(report);
    EXPECT_EQ(KeysOf(o, Action::Forward), (std::vector{Place(SDL_SCANCODE_I)}));
    EXPECT_EQ(o.MouseSensitivity, 2.0f);
    EXPECT_EQ(report.str(),
              (dir / "Controls.ini").string() + ": line 3: \"bogus\" is not \"name = value\"; the line is not used\n");
    EXPECT_EQ(ReadText(dir / "Controls.ini"), text);
}

TEST(ControlsFileOnDisk, AFileOfBadLinesReportsTwentyAndCountsTheRest) {
    const TempDir dir;
    const CurrentDir in(dir.Path());
    std::string text;
    for (int i = 0; i < 25; ++i) text += "bad\n";
    WriteText(dir / "Controls.ini", text);
    std::ostringstream report;
    ExpectDefaults(LoadControls(report), "bad lines");
    std::istringstream lines(report.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) ++count;
    // 20 reported lines and one that counts the other 25 - 20 = 5.
    EXPECT_EQ(count, 21);
    EXPECT_NE(report.str().find(": 5 more lines are not used either\n"), std::string::npos);
}

// A folder has the file's name, so the file is neither missing nor readable. The defaults play,
// the player is told, and nothing is written in the folder's place.
TEST(ControlsFileOnDisk, WhatIsNoFileIsReportedAndLeftAsItIs) {
    const TempDir dir;
    const CurrentDir in(dir.Path());
    std::filesystem::create_directory(dir / "Controls.ini");
    std::ostringstream report;
    ExpectDefaults(LoadControls(report), "a folder");
    EXPECT_NE(report.str().find("Controls.ini"), std::string::npos);
    EXPECT_NE(report.str().find("playing with the default controls"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Controls.ini"));
}

// The file is missing, so the defaults should be written, but the folder "gone" does not exist and
// is not created for it. The failure ends up in the report and not in an exception, and the game
// can still start.
TEST(ControlsFileOnDisk, AFileThatCannotBeWrittenIsReportedAndTheDefaultsPlay) {
    const TempDir dir;
    const CurrentDir in(dir.Path());
    std::ostringstream report;
    ExpectDefaults(LoadControls(report, "gone/Controls.ini"), "no folder to write in");
    // The path was passed as a relative one, but the report shows it in full, so the player can
    // see where the game looked.
    EXPECT_NE(report.str().find((dir / "gone/Controls.ini").string()), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("; playing with the default controls\n"), std::string::npos) << report.str();
}

}  // namespace
