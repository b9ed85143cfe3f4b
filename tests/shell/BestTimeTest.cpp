// The best time kept between runs: where its file lives, what is read from files good, damaged and
// foreign, and that nothing is ever lost: a file that is not ours is kept aside, never a backup
// written over, and a save that fails leaves the old file.
#include "shell/files/BestTime.h"
#include "shell/files/SafeSave.h"
#include "shell/layout/HelpPanels.h"
#include "tests/TestData.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    const std::vector<std::uint8_t> bytes = testdata::ReadBytes(file);
    return {bytes.begin(), bytes.end()};
}

void WriteText(const fs::path& file, const std::string& text) {
    testdata::WriteBytes(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(BestTime, TheInstalledCommandKeepsItInTheDataHomeAndEveryOtherStartBesideSetupIni) {
    struct Case {
        bool installed;
        const char* xdg;
        const char* home;
        const char* folder;
    };
    for (const Case& c : {Case{false, "/data", "/home/p", ""}, Case{true, "/data", "/home/p", "/data/grallow"},
                          Case{true, nullptr, "/home/p", "/home/p/.local/share/grallow"},
                          Case{true, "", "/home/p", "/home/p/.local/share/grallow"},
                          Case{true, "data", "/home/p", "/home/p/.local/share/grallow"},  // relative: ignored
                          Case{true, nullptr, nullptr, ""}, Case{true, nullptr, "home", ""}}) {
        EXPECT_EQ(BestTimeFolder(c.installed, c.xdg, c.home), fs::path(c.folder))
            << c.installed << " " << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(BestTime, WrittenItReadsBackAndAMissingFileIsNoBestYet) {
    testdata::TempDir dir;
    const fs::path file = dir / "data/grallow" / BestTimeFileName;  // the folder is made
    const BestTimeRead none = ReadBestTime(file);
    EXPECT_FALSE(none.Steps);
    EXPECT_EQ(none.Said, "");
    EXPECT_TRUE(none.MayWrite);
    EXPECT_FALSE(fs::exists(dir / "data")) << "reading makes nothing";

    EXPECT_EQ(WriteBestTime(file, 11241), "");
    EXPECT_EQ(ReadText(file), "# Grallow best time (3:07 of game time, 60 steps a second)\nsteps = 11241\n");
    EXPECT_EQ(ReadBestTime(file).Steps, 11241u);
    EXPECT_EQ(WriteBestTime(file, 11242), "");
    EXPECT_EQ(ReadBestTime(file).Steps, 11242u);
    // Nothing but the file stays behind: no temporary beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST(BestTime, FilesOfOursAreReadAndAnyOtherIsKeptAsideUntouched) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::uint64_t> steps;  // none: kept aside
        const char* said;                    // a part of what the player is told
    };
    const Case cases[] = {
        {"ours", "# Grallow best time (1:00)\nsteps = 3600\n", 3600, ""},
        {"CR LF, spaces, a comment", "# Grallow best time\r\n# by hand\r\n  steps=42  \r\n", 42, ""},
        {"no end of line", "# Grallow best time\nsteps = 7", 7, ""},
        {"a byte-order mark", "\xEF\xBB\xBF# Grallow best time\nsteps = 9\n", 9, ""},
        {"control bytes", "# Grallow best time\nsteps = \x1b[2J\n", std::nullopt, "damaged line \"steps = ?[2J\""},
        {"empty", "", std::nullopt, "empty"},
        {"foreign", "[best]\ntime=3:07\n", std::nullopt, "not a best-time file of this game"},
        {"no time", "# Grallow best time\n", std::nullopt, "no time in it"},
        {"not a number", "# Grallow best time\nsteps = 3:07\n", std::nullopt, "damaged line \"steps = 3:07\""},
        {"negative", "# Grallow best time\nsteps = -5\n", std::nullopt, "damaged line"},
        {"too many digits", "# Grallow best time\nsteps = 1234567890123\n", std::nullopt, "damaged line"},
        {"twice", "# Grallow best time\nsteps = 1\nsteps = 2\n", std::nullopt, "damaged line \"steps = 2\""},
        {"unknown key", "# Grallow best time\nsteps = 1\nbest = 2\n", std::nullopt, "damaged line \"best = 2\""},
        {"binary", std::string("# Grallow best time\n\0\xff\x01", 23), std::nullopt, "damaged line"},
        {"huge", "# Grallow best time\n" + std::string(5000, '#'), std::nullopt, "longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        testdata::TempDir dir;
        const fs::path file = dir / BestTimeFileName;
        WriteText(file, c.text);
        const BestTimeRead read = ReadBestTime(file);
        EXPECT_EQ(read.Steps, c.steps) << c.what;
        EXPECT_NE(read.Said.find(c.said), std::string::npos) << c.what << ": " << read.Said;
        EXPECT_TRUE(read.MayWrite) << c.what;
        if (c.steps) {
            EXPECT_EQ(read.Said, "") << c.what;
            EXPECT_EQ(ReadText(file), c.text) << c.what;
        } else {
            EXPECT_FALSE(fs::exists(file)) << c.what;
            EXPECT_EQ(ReadText(dir / "BestTime.txt.bak"), c.text) << c.what;
            EXPECT_NE(read.Said.find(file.string()), std::string::npos) << c.what << ": " << read.Said;
            EXPECT_NE(read.Said.find("kept as " + (dir / "BestTime.txt.bak").string()), std::string::npos) << read.Said;
        }
    }
}

// Two games in one folder end one after the other; the second read the file before the first
// kept its better time. The better time stays, and the second is told the best it did not beat.
TEST(BestTime, TheBetterTimeStaysWhenTwoGamesEndOneAfterTheOther) {
    testdata::TempDir dir;
    const fs::path file = dir / BestTimeFileName;
    EXPECT_FALSE(ReadBestTime(file).Steps) << "both games start with no best yet";
    const BestTimeKept first = KeepBestTime(file, 9000);
    EXPECT_TRUE(first.NewBest);
    EXPECT_EQ(first.Said, "");
    const BestTimeKept second = KeepBestTime(file, 4000);
    EXPECT_FALSE(second.NewBest);
    EXPECT_EQ(second.Best, 9000u);
    EXPECT_EQ(ReadBestTime(file).Steps, 9000u);
    const BestTimeKept third = KeepBestTime(file, 9001);
    EXPECT_TRUE(third.NewBest);
    EXPECT_EQ(ReadBestTime(file).Steps, 9001u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// The one backup rule of the player's files (KeepAside), with the names the best time's backups
// had before it (".bak.2" and on) still found.
TEST(BestTime, ABackupIsNeverWrittenOver) {
    testdata::TempDir dir;
    const fs::path file = dir / BestTimeFileName;
    WriteText(dir / "BestTime.txt.bak", "first");
    WriteText(dir / "BestTime.txt.bak.2", "second");
    WriteText(file, "third");
    const BestTimeRead read = ReadBestTime(file);
    EXPECT_FALSE(read.Steps);
    EXPECT_TRUE(read.MayWrite);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadText(dir / "BestTime.txt.bak"), "first");
    EXPECT_EQ(ReadText(dir / "BestTime.txt.bak.2"), "second");
    EXPECT_EQ(ReadText(dir / "BestTime.txt.1.bak"), "third");
    EXPECT_NE(read.Said.find("kept as " + (dir / "BestTime.txt.1.bak").string()), std::string::npos) << read.Said;

    // The same bytes again: the backup that holds them, also under an old name, is all it needs.
    WriteText(file, "second");
    const BestTimeRead again = ReadBestTime(file);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_NE(again.Said.find("kept as " + (dir / "BestTime.txt.bak.2").string()), std::string::npos) << again.Said;
    EXPECT_FALSE(fs::exists(dir / "BestTime.txt.2.bak"));

    // With every backup name taken the file stays where it is, and is not written over.
    for (int i = 1; i < MostBackups; ++i) WriteText(dir / ("BestTime.txt." + std::to_string(i) + ".bak"), "old");
    WriteText(file, "fourth");
    const BestTimeRead full = ReadBestTime(file);
    EXPECT_FALSE(full.MayWrite);
    EXPECT_EQ(ReadText(file), "fourth");
    EXPECT_NE(full.Said.find("not kept"), std::string::npos) << full.Said;
}

TEST(BestTime, WhatIsNoFileIsLeftAloneAndAFailedSaveLosesNothing) {
    testdata::TempDir dir;
    // A folder where the file should be: refused unread, not moved, not written over.
    fs::create_directory(dir / BestTimeFileName);
    const BestTimeRead folder = ReadBestTime(dir / BestTimeFileName);
    EXPECT_FALSE(folder.Steps);
    EXPECT_FALSE(folder.MayWrite);
    EXPECT_NE(folder.Said.find("not a regular file"), std::string::npos) << folder.Said;
    EXPECT_TRUE(fs::is_directory(dir / BestTimeFileName));

    // A folder that cannot be made (a file stands in its way).
    WriteText(dir / "plain", "x");
    const std::string failed = WriteBestTime(dir / "plain/grallow" / BestTimeFileName, 60);
    EXPECT_NE(failed.find("not kept"), std::string::npos) << failed;
    EXPECT_EQ(ReadText(dir / "plain"), "x");

    if (::geteuid() == 0) return;  // root reads and writes whatever the modes say
    // A folder that may not be written: the old best stays as it was.
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    ASSERT_EQ(WriteBestTime(locked / BestTimeFileName, 600), "");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(WriteBestTime(locked / BestTimeFileName, 900), "");
    EXPECT_EQ(ReadBestTime(locked / BestTimeFileName).Steps, 600u);
    fs::permissions(locked, fs::perms::owner_all);
    // A file that may not be read is kept aside, as a damaged one is.
    fs::permissions(locked / BestTimeFileName, fs::perms::none);
    const BestTimeRead unreadable = ReadBestTime(locked / BestTimeFileName);
    EXPECT_FALSE(unreadable.Steps);
    EXPECT_TRUE(fs::exists(locked / "BestTime.txt.bak"));
}

TEST(BestTime, GameTimeShowsAsMinutesAndSeconds) {
    for (const auto& [steps, text] : {std::pair<std::uint64_t, const char*>{0, "0:00"}, {59, "0:00"}, {60, "0:01"},
                                      {11241, "3:07"}, {3600 * 61 + 59 * 60, "61:59"}}) {
        EXPECT_EQ(GameTimeText(steps), text) << steps;
    }
}

}  // namespace
