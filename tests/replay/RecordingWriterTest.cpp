// The recording as the game writes it: nothing of an older recording is lost when the start
// fails, a second game cannot record into the same file, a file removed while recording is said,
// and a FIFO is never opened.
#include "shell/session/PlaySession.h"
#include "shell/session/Recording.h"
#include "tests/TestData.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

// Every wrong end is a RecordingError naming the file and saying `what`.
template <class Run>
void ExpectRefusal(const std::filesystem::path& file, const std::string& what, Run run) {
    try {
        run();
        ADD_FAILURE() << file << ": no error, expected " << what;
    } catch (const RecordingError& e) {
        const std::string text = e.what();
        EXPECT_EQ(text.rfind(file.string() + ": ", 0), 0u) << text;
        EXPECT_NE(text.find(what), std::string::npos) << text;
    }
}

void PlaySome(RecordingWriter& writer, int steps) {
    for (int i = 0; i < steps; ++i) writer.Step({.Keys = static_cast<std::uint16_t>(1 | (i / 7 % 2) << 1)});
}

// The file reads with its end mark and these many steps.
void ExpectWhole(const std::filesystem::path& file, std::uint64_t steps) {
    const Recording rec = ReadRecording(file, GameVersion());
    EXPECT_TRUE(rec.Complete) << file;
    EXPECT_EQ(rec.Steps, steps) << file;
}

// The start fails after the file was named (a damaged Setup.ini, the settings locked by another
// game): an older recording of that name stays whole, and a file the writer made goes again.
TEST(RecordingWriter, AStartThatFailsLosesNoOlderRecording) {
    testdata::TempDir dir;
    const std::filesystem::path keep = dir / "keep.rec";
    const std::vector<std::uint8_t> older = testdata::RandomBytes(4000, 36);
    testdata::WriteBytes(keep, older);
    {
        RecordingWriter writer(keep, GameVersion());
        writer.BeginGame(5);
    }
    EXPECT_EQ(testdata::ReadBytes(keep), older);
    {
        StepControls live;
        SessionOptions options;
        options.Record = dir / "new.rec";
        PlaySession session(live, options);
        session.BeginGame();
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "new.rec")) << "no empty file left behind";
    // Once the game steps, the file is the new recording.
    {
        RecordingWriter writer(keep, GameVersion());
        writer.BeginGame(5);
        PlaySome(writer, 100);
    }
    ExpectWhole(keep, 100);
}

TEST(RecordingWriter, ASecondGameCannotRecordTheSameFile) {
    testdata::TempDir dir;
    const std::filesystem::path file = dir / "both.rec";
    {
        RecordingWriter first(file, GameVersion());
        first.BeginGame(1);
        PlaySome(first, 70);
        ExpectRefusal(file, "cannot be written: another running game records it",
                      [&] { RecordingWriter second(file, GameVersion()); });
        PlaySome(first, 70);
    }
    ExpectWhole(file, 140);
}

TEST(RecordingWriter, AFileRemovedWhileRecordingIsSaid) {
    testdata::TempDir dir;
    std::filesystem::create_directory(dir / "sub");
    const std::filesystem::path file = dir / "sub" / "x.rec";
    RecordingWriter writer(file, GameVersion());
    writer.BeginGame(1);
    PlaySome(writer, 30);
    std::filesystem::remove_all(dir / "sub");
    ExpectRefusal(file, "was removed while the game recorded it", [&] { PlaySome(writer, RecordingWriter::FlushSteps); });
}

// A FIFO would block the open until a reader came: refused before the window shows.
TEST(RecordingWriter, NeverOpensAFifoOrAFolder) {
    testdata::TempDir dir;
    const std::filesystem::path fifo = dir / "pipe.rec";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ExpectRefusal(fifo, "cannot be written: not a regular file: a named pipe", [&] { RecordingWriter w(fifo, GameVersion()); });
    ExpectRefusal(dir.Path(), "cannot be written: not a regular file: a folder",
                  [&] { RecordingWriter w(dir.Path(), GameVersion()); });
}

}  // namespace
