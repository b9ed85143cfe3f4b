// What the settings screen changes lands in Controls.ini beside the player's own lines: the sound
// captions and the language as the menu sets them, and a command-line switch stays this run's.
#include "shell/files/ControlsFile.h"
#include "shell/front/SettingsSaving.h"
#include "tests/TestData.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testdata::CurrentDir;
using testdata::ReadText;
using testdata::TempDir;
using testdata::WriteText;

// Follows a setting from the menu to Controls.ini and back. A command changes the menu's values
// and returns the kind of change; SaveSettingsChange takes both to the options in play and to the
// file's own options, and LoadControls then reads the result. Keeping those two sets apart is what
// stops a command-line switch from being saved. The file is found in the current folder, so the
// test moves to a temporary one first.
void GoTo(SettingsMenu& menu, SettingsRow row) {
    for (std::size_t i = 0; i < SettingsRowCount && menu.Focus() != row; ++i) menu.Command(MenuCommand::Down);
    ASSERT_EQ(menu.Focus(), row);
}

// Volumes and full screen are not set here and keep their defaults; a language never chosen shows
// as Russian.
SettingsValues ShownFrom(const PlayerOptions& o) {
    return {.MouseSensitivity = o.MouseSensitivity,
            .InvertLook = o.InvertLook,
            .AutoPause = o.AutoPause,
            .Gentle = o.Gentle,
            .SoundCaptions = o.SoundCaptions,
            .Language = o.ChosenLanguage.value_or(Language::Russian),
            .Keys = o.Keys};
}

TEST(SettingsSaving, TheSoundCaptionsAndTheLanguageAreSavedAndASwitchIsNot) {
    const TempDir dir;
    const CurrentDir in(dir.Path());
    WriteText(dir / "Controls.ini", "# mine\n# and mine\n");
    PlayerOptions file;
    PlayerOptions playing;
    playing.Gentle = true;  // --gentle on the command line
    // The menu is built from the options in play, so it shows Gentle on while the file's options
    // have it off.
    SettingsMenu menu(ShownFrom(playing));

    GoTo(menu, SettingsRow::SoundCaptions);
    SettingsChange change = menu.Command(MenuCommand::Activate);
    ASSERT_EQ(change, SettingsChange::Controls);
    SaveSettingsChange(menu.Values(), change, playing, file);
    EXPECT_TRUE(playing.SoundCaptions);
    GoTo(menu, SettingsRow::Language);
    change = menu.Command(MenuCommand::Right);
    ASSERT_EQ(change, SettingsChange::Language);
    SaveSettingsChange(menu.Values(), change, playing, file);
    EXPECT_EQ(playing.ChosenLanguage, Language::English);

    const std::string saved = ReadText(dir / "Controls.ini");
    // The two comment lines are 7 and 11 characters long, 18 together, and must still open the
    // file unchanged.
    EXPECT_EQ(saved.substr(0, 18), "# mine\n# and mine\n");
    // The line breaks on both sides make each search match a whole line, not a part of a longer or
    // commented one.
    for (const char* line : {"\nsound_captions = true\n", "\nlanguage = en\n", "\ngentle = false\n"}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in:\n" << saved;
    }
    std::ostringstream report;
    const PlayerOptions read = LoadControls(report);
    // An empty report means the reader had no complaint about the file just written.
    EXPECT_EQ(report.str(), "");
    EXPECT_TRUE(read.SoundCaptions);
    EXPECT_FALSE(read.Gentle) << "the switch is this run's";
    EXPECT_EQ(read.ChosenLanguage, Language::English);

    // And back: Russian saved as "ru", not left out.
    change = menu.Command(MenuCommand::Activate);
    SaveSettingsChange(menu.Values(), change, playing, file);
    EXPECT_NE(ReadText(dir / "Controls.ini").find("\nlanguage = ru\n"), std::string::npos);
}

}  // namespace
