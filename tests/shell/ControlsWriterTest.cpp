// Saving the settings screen's changes into Controls.ini: the owned lines change in place, the
// missing ones are added, and the player's comments and every other line stay as they were.
#include "shell/files/ControlsWriter.h"

#include "shell/files/IoError.h"
#include "tests/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using testdata::CurrentDir;
using testdata::ReadText;
using testdata::TempDir;
using testdata::WriteText;

// Differs from the defaults in sensitivity, inverted look and the key for jumping. The tests use
// it both as what is saved and as what must be read back, and leave the language unchosen.
PlayerOptions Changed() {
    PlayerOptions o;
    o.MouseSensitivity = 2.5f;
    o.InvertLook = true;
    o.Keys[static_cast<std::size_t>(Action::Jump)] = {BoundKey{SDL_SCANCODE_J, 0}};
    return o;
}

// On an owned line what stands before the equals sign stays, spelling and indent included, and the
// value is written anew: "  jump   =  Space   " becomes "  jump   = J". Of the two invert_look
// lines only the first changes, since the parser ignores the second.
TEST(ControlsWriter, ChangesTheOwnedLinesInPlaceAndKeepsEverythingElse) {
    const std::string text =
        "\xEF\xBB\xBF# my own notes\r\n"
        "Mouse_Sensitivity=0.7\r\n"
        "\n"
        "   # jump on J, not Space\n"
        "  jump   =  Space   \n"
        "fov = 90\n"
        "not a setting at all\n"
        "invert_look = maybe\n"
        "invert_look = false\n";
    const std::string edited = EditControlsText(text, Changed());
    const std::string kept =
        "\xEF\xBB\xBF# my own notes\r\n"
        "Mouse_Sensitivity = 2.5\r\n"
        "\n"
        "   # jump on J, not Space\n"
        "  jump   = J\n"
        "fov = 90\n"
        "not a setting at all\n"
        "invert_look = true\n"  // the line the game reads, even though it was bad
        "invert_look = false\n";
    // Must stop the test on failure: the substr below throws if the edited text is shorter than
    // the kept part.
    ASSERT_EQ(edited.substr(0, kept.size()), kept);
    // Each setting without a line comes after, with its comment, and the whole reads back as set.
    const std::string added = edited.substr(kept.size());
    for (const char* name : {"auto_pause = true", "gentle = false", "sound_captions = false", "forward = Up, \"w\"",
                             "sprint = Left Shift, Right Shift"}) {
        // In CR LF lines, as the file's first line ends.
        EXPECT_NE(added.find(std::string("\n") + name + "\r\n"), std::string::npos) << name << " in:\n" << added;
    }
    // Jump already has its line. A second one would be reported as a repeat at the next start.
    EXPECT_EQ(added.find("jump"), std::string::npos);
    EXPECT_EQ(added.find("language"), std::string::npos) << "no language was chosen";
    EXPECT_EQ(added.find("start_screen"), std::string::npos) << "not the settings screen's";
    // The unknown and broken lines were kept on purpose and are still reported, so only the
    // options are compared here.
    const ControlsRead read = ParseControls(edited);
    EXPECT_EQ(read.Options.MouseSensitivity, 2.5f);
    EXPECT_TRUE(read.Options.InvertLook);
    EXPECT_EQ(read.Options.Keys, Changed().Keys);
}

// After the first edit each setting to be saved has its line, so a second edit finds nothing to
// add. The 15 characters are "gentle = false" and the LF that the last line lacked; without it the
// first added line would be glued to this one.
TEST(ControlsWriter, EditingTwiceChangesNothingMoreAndALastLineWithoutLfIsEnded) {
    const std::string once = EditControlsText("gentle = true", Changed());
    EXPECT_EQ(once.substr(0, 15), "gentle = false\n");
    EXPECT_EQ(EditControlsText(once, Changed()), once);
}

TEST(ControlsWriter, AddedLinesEndAsTheFilesFirstLineDoes) {
    const std::string edited = EditControlsText("# mine\r\njump = Space\r\n", Changed());
    // 8 characters for the comment line, 10 for the jump line, and the # that opens the first
    // added setting's comment.
    EXPECT_EQ(edited.substr(0, 19), "# mine\r\njump = J\r\n#");
    for (std::size_t lf = edited.find('\n'); lf != std::string::npos; lf = edited.find('\n', lf + 1)) {
        EXPECT_EQ(edited[lf - 1], '\r') << "an LF without its CR at " << lf << " in:\n" << edited;
    }
    // A text without any line end gives no example to follow, and the added lines then end in LF
    // alone.
    EXPECT_EQ(EditControlsText("gentle = true", Changed()).find('\r'), std::string::npos);
}

// The default text has its language line commented out, so saving a choice must produce one that
// counts. No problems on reading back means that it is there only once.
TEST(ControlsWriter, TheChosenLanguageIsWrittenAndReadBack) {
    PlayerOptions o;
    o.ChosenLanguage = Language::English;
    const ControlsRead read = ParseControls(EditControlsText(DefaultControlsText(), o));
    EXPECT_TRUE(read.Problems.empty());
    EXPECT_EQ(read.Options.ChosenLanguage, Language::English);
    EXPECT_EQ(ParseControls("language = ru\n").Options.ChosenLanguage, Language::Russian);
    EXPECT_EQ(ParseControls("language = de\n").Problems.size(), 1u);
}

TEST(ControlsWriterOnDisk, SavesIntoThePlayersFileOrWritesTheDefaultsFirst) {
    const TempDir dir;
    const CurrentDir in(dir.Path());
    WriteText(dir / "Controls.ini", "# mine\nforward = I\n");
    SaveControls(Changed());
    const std::string saved = ReadText(dir / "Controls.ini");
    EXPECT_EQ(saved.substr(0, 21), "# mine\nforward = Up, ");
    std::ostringstream report;
    EXPECT_EQ(LoadControls(report).Keys, Changed().Keys);
    EXPECT_EQ(report.str(), "");

    std::filesystem::remove(dir / "Controls.ini");
    SaveControls(Changed());
    const std::string fresh = ReadText(dir / "Controls.ini");
    // With no file to edit, saving starts from the default text and applies the changes to it, so
    // the new file has the explaining comments as well.
    EXPECT_EQ(fresh.substr(0, 20), DefaultControlsText().substr(0, 20)) << "the defaults' comments";
    EXPECT_EQ(ParseControls(fresh).Options.Keys, Changed().Keys);
}

// Saving throws where LoadControls would only report and go on, so the caller has to handle
// IoError.
TEST(ControlsWriterOnDisk, AFolderOfThatNameIsRefusedAndLeftAlone) {
    const TempDir dir;
    const CurrentDir in(dir.Path());
    std::filesystem::create_directory(dir / "Controls.ini");
    EXPECT_THROW(SaveControls(Changed()), IoError);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Controls.ini"));
}

}  // namespace
