// The installed game's settings folder: which folder it is, that the game moves there made when
// missing with the session's files still named from where the player stood, and what a folder
// that cannot be made says.
#include "shell/files/SettingsFolder.h"
#include "tests/TestData.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// Covers the choice of the settings folder and the move into it. SettingsFolder works only on the
// two strings it is given, while PlayInSettingsFolder changes the current folder of the whole
// process and rewrites the session's paths, so the tests that call it hold a CurrentDir.
TEST(SettingsFolder, AnAbsoluteXdgConfigHomeWinsAndARelativeOneIsIgnored) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    // An empty XDG value counts as unset. With no absolute path in either value the answer is an
    // empty path, which PlayInSettingsFolder refuses.
    for (const Case& c : {Case{"/cfg", "/home/p", "/cfg/grallow"}, Case{nullptr, "/home/p", "/home/p/.config/grallow"},
                          Case{"", "/home/p", "/home/p/.config/grallow"},
                          Case{"cfg", "/home/p", "/home/p/.config/grallow"}, Case{nullptr, nullptr, ""},
                          Case{"cfg", "home", ""}}) {
        EXPECT_EQ(SettingsFolder(c.xdg, c.home), fs::path(c.folder))
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(SettingsFolder, TheGameMovesThereAndItsFilesStayWhereThePlayerStood) {
    testdata::TempDir dir;
    fs::create_directories(dir / "here");
    const testdata::CurrentDir back(dir / "here");
    SessionOptions session;
    // A relative name must be joined to the old folder, or the move would change which file it
    // means; an absolute one stays as given.
    session.Record = "my game.rec";
    session.Replay = "/elsewhere/old.rec";
    PlayInSettingsFolder(dir / "config/grallow", session);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), dir / "config/grallow"));
    EXPECT_EQ(session.Record, dir / "here/my game.rec");
    EXPECT_EQ(session.Replay, "/elsewhere/old.rec");
    SessionOptions plain;
    // The folder now exists, which is no error, and empty names stay empty instead of turning into
    // the folder's path.
    PlayInSettingsFolder(dir / "config/grallow", plain);  // there already
    EXPECT_TRUE(plain.Record.empty() && plain.Replay.empty());
}

TEST(SettingsFolder, AFolderThatCannotBeMadeIsNamed) {
    testdata::TempDir dir;
    // A plain file stands where a parent folder is needed, so making the folder fails whatever the
    // user's rights.
    testdata::WriteBytes(dir / "file", {'x'});
    const testdata::CurrentDir back(dir.Path());
    SessionOptions session;
    try {
        PlayInSettingsFolder(dir / "file/grallow", session);
        // Reached only when nothing was thrown.
        ADD_FAILURE() << "a folder below a file was made";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot play in the settings folder " + (dir / "file/grallow").string() + ": "),
                  std::string::npos)
            << e.what();
    }
    // A failed move leaves the player in the folder they started from.
    EXPECT_TRUE(fs::equivalent(fs::current_path(), dir.Path()));
    EXPECT_THROW(PlayInSettingsFolder(fs::path(), session), std::runtime_error);
}

}  // namespace
