/*
 * Checks how the game's data folder is found from the executable's folder and a configured path.
 * The first test only compares joined paths, which need not exist; the second uses a real
 * temporary folder, where a missing folder or a plain file must end in an IoError with the full
 * path.
 */
#include "shell/files/DataFolder.h"

#include "shell/files/IoError.h"
#include "tests/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(DataFolderTest, RelativeToTheExecutableAbsoluteAsItIs) {
    struct Case {
        const char* exe;
        const char* configured;
        const char* folder;
    };
    // ".." steps are resolved and one slash ends the result: from /usr/lib/grallow/, two steps up
    // lead to /usr/ and then to share/games/grallow/.
    const Case cases[] = {
        {"/opt/grallow/", "Data", "/opt/grallow/Data/"},
        {"/opt/grallow/", "Data/", "/opt/grallow/Data/"},
        {"/usr/lib/grallow/", "../../share/games/grallow", "/usr/share/games/grallow/"},
        {"/usr/lib/grallow/", "/usr/share/games/grallow", "/usr/share/games/grallow/"},
        {"/usr/lib/grallow/", "./assets/./x", "/usr/lib/grallow/assets/x/"},
    };
    for (const Case& c : cases) EXPECT_EQ(DataFolderOf(c.exe, c.configured), c.folder) << c.exe << " + " << c.configured;
}

TEST(DataFolderTest, AMissingFolderOrAFileIsOneMessageNamingThePath) {
    testdata::TempDir exe;
    const std::string exeFolder = exe.Path().string() + "/";
    EXPECT_EQ(FindDataFolder(exeFolder, "."), exeFolder);
    try {
        static_cast<void>(FindDataFolder(exeFolder, "Data"));
        FAIL() << "no error for a missing folder";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()), exeFolder + "Data: Path not found (the game's data folder is missing)");
    }
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the next search.
    std::ofstream(exe / "Data") << "not a folder";
    try {
        static_cast<void>(FindDataFolder(exeFolder, "Data"));
        FAIL() << "no error for a file in the folder's place";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()), exeFolder + "Data: Path not found (the game's data folder is no folder)");
    }
}

}  // namespace
