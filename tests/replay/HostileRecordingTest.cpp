// Recordings made to hurt: each is a small file the test writes, and what it may cost is asserted
// from inside (the steps and games it holds, the bytes kept, the games built in one frame), never
// by the clock. Also the data read once: a data folder emptied while playing changes no new game.
#include "shell/session/StepClock.h"
#include "shell/session/GameRun.h"
#include "shell/session/PlaySession.h"
#include "shell/session/Recording.h"
#include "tests/TestData.h"
#include "tests/replay/FixtureGames.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Header(std::string_view version = GameVersion()) { return RecordingEncoder(version).Take(); }

void Put(Bytes& b, std::uint64_t v) {
    for (; v >= 0x80; v >>= 7) b.push_back(static_cast<std::uint8_t>(v | 0x80));
    b.push_back(static_cast<std::uint8_t>(v));
}
void Game(Bytes& b, std::uint32_t seed) {
    b.push_back(4);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(seed >> (8 * i)));
}

struct Hostile {
    const char* what;
    Bytes bytes;
    const char* refusal;  // empty: it reads, within its bounds
};

std::vector<Hostile> Cases() {
    std::vector<Hostile> cases;
    {  // one game, then new games with no step between them (each would be built)
        Bytes b = Header();
        Game(b, 1);
        b.push_back(1 << 3 | 1);  // a step of the focus
        for (int i = 0; i < 100000; ++i) Game(b, static_cast<std::uint32_t>(i));
        cases.push_back({"new games in a row", b, "a new game with no step after the last"});
    }
    {  // a game of one step, over and over: reads, a game costing 6 bytes; refused as it plays
        Bytes b = Header();
        for (int i = 0; i < 20000; ++i) {
            Game(b, static_cast<std::uint32_t>(i));
            b.push_back(1 << 3 | 1);
        }
        cases.push_back({"games of one step", b, ""});
    }
    {  // one repeat just under a year long: 27 bytes
        Bytes b = Header();
        Game(b, 1);
        b.push_back(1 << 3 | 1);
        Put(b, (MaxRecordedSteps - 1) << 3);
        cases.push_back({"a repeat of a year", b, "a repeat of"});
    }
    {  // repeats as long as the writer's, for 30 steps a byte
        Bytes b = Header();
        Game(b, 1);
        b.push_back(1 << 3 | 1);
        for (int i = 0; i < 100000; ++i) Put(b, MaxRepeat << 3);
        cases.push_back({"the longest repeats", b, ""});
    }
    {  // a MiB of one-byte key records, each unlike the last
        Bytes b = Header();
        Game(b, 1);
        for (int i = 0; i < (1 << 20); ++i) b.push_back(static_cast<std::uint8_t>((i % 15 + 1) << 3 | 1));
        cases.push_back({"a MiB of key records", b, ""});
    }
    {  // escape sequences and a NUL in the version
        const std::string version = std::string("0.1\x1b]0;owned\x07") + "\x1b[2J" + '\0' + "tail";
        Bytes b = Header(version);
        Game(b, 1);
        cases.push_back({"a version of control bytes", b, "made with grallow 0.1?]0;owned??[2J?tail; this is"});
    }
    return cases;
}

TEST(HostileRecording, EachIsRefusedOrBoundedByItsSize) {
    testdata::TempDir dir;
    for (const Hostile& c : Cases()) {
        const std::filesystem::path file = dir / "hostile.rec";
        testdata::WriteBytes(file, c.bytes);
        if (*c.refusal != '\0') {
            try {
                static_cast<void>(ReadRecording(file, GameVersion()));
                ADD_FAILURE() << c.what << ": read";
            } catch (const RecordingError& e) {
                const std::string text = e.what();
                EXPECT_EQ(text.rfind(file.string() + ": ", 0), 0u) << c.what << ": " << text;
                EXPECT_NE(text.find(c.refusal), std::string::npos) << c.what << ": " << text;
                EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < ' '; }))
                    << c.what << ": no control byte reaches the terminal";
            }
            continue;
        }
        const Recording rec = ReadRecording(file, GameVersion());
        const std::size_t size = c.bytes.size();
        EXPECT_LE(static_cast<std::size_t>(rec.Games) * 6, size) << c.what;
        EXPECT_LE(rec.Steps, size * MaxRepeat / 2) << c.what;
        EXPECT_EQ(rec.Bytes.capacity(), size) << c.what << ": the file is held once, and nothing more";
        // Playing it decodes as it goes: as many steps and games as the reader counted.
        RecordingEvents events(rec);
        std::uint64_t steps = 0;
        int games = 0;
        while (const std::optional<Recording::Event> e = events.Next()) {
            games += e->NewGame ? 1 : 0;
            steps += e->Count;
        }
        EXPECT_EQ(steps, rec.Steps) << c.what;
        EXPECT_EQ(games, rec.Games) << c.what;
    }
}

// A FIFO would block in open for good and /dev/zero would fill the memory: neither is opened.
TEST(HostileRecording, WhatIsNotAFileIsNotRead) {
    testdata::TempDir dir;
    const std::filesystem::path fifo = dir / "pipe.rec";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {fifo, ": cannot be read: not a regular file: a named pipe"},
        {"/dev/zero", ": cannot be read: not a regular file: a character device"},
        {dir.Path(), ": is a folder, not a recording"},
    };
    for (const auto& [file, message] : cases) {
        try {
            static_cast<void>(ReadRecording(file, GameVersion()));
            ADD_FAILURE() << file;
        } catch (const RecordingError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

struct CountGames : RunWatcher {
    int built = 0;
    void GameStarted() override { ++built; }
};

// Games of one step each: the game begins another only once the last has ended, so the second
// is refused as it comes, naming the file and its record's byte, before any more is built.
TEST(HostileRecording, ANewGameBeforeTheLastEndedIsRefusedAsItPlays) {
    testdata::TempDir dir;
    Bytes b = Header();
    const std::size_t second = b.size() + 6;
    for (int i = 0; i < 40; ++i) {
        Game(b, static_cast<std::uint32_t>(i));
        b.push_back(1 << 3 | 1);
    }
    b.push_back(6);
    testdata::WriteBytes(dir / "games.rec", b);
    StepControls unused;
    SessionOptions options;
    options.Replay = dir / "games.rec";
    PlaySession session(unused, options);
    GameRun run(session, testdata::DataDir());
    CountGames count;
    run.Watch(&count);
    try {
        while (run.Frame(MaxDeltaTime) > 0) {
        }
        ADD_FAILURE() << "played to its end";
    } catch (const RecordingError& e) {
        EXPECT_EQ(std::string(e.what()), (dir / "games.rec").string() + ": at byte " + std::to_string(second) +
                                             ": a new game before the last one ended");
    }
    EXPECT_EQ(count.built, 0) << "no game built after the first";
    EXPECT_EQ(session.Steps(), 1u);
}

// A recording of two games, the second begun after the first ended, played in frames of the
// longest a frame may be (15 steps): each frame builds one game at most, so the window answers
// its keys and signals between any two.
TEST(HostileRecording, AFrameBuildsOneGameAtMost) {
    StepControls unused;
    SessionOptions options;
    options.Replay = replay::FixtureDir() / "over-restart.rec";
    PlaySession session(unused, options);
    GameRun run(session, testdata::DataDir());
    CountGames count;
    run.Watch(&count);
    int frames = 0;
    while (!run.Ended() && frames < 100000) {
        const int before = count.built;
        run.Frame(MaxDeltaTime);
        EXPECT_LE(count.built - before, 1) << "frame " << frames;
        ++frames;
    }
    EXPECT_TRUE(run.Ended());
    EXPECT_EQ(count.built, 1) << "the second game";
}

// The dinosaur's files are read when the game is made: emptied while playing, the data folder
// changes no later game, which builds from what was read.
TEST(DataReadOnce, ANewGameReadsNoFile) {
    testdata::TempDir dir;
    const std::filesystem::path data = dir / "Data";
    std::filesystem::copy(testdata::DataDir(), data, std::filesystem::copy_options::recursive);
    StepControls unused;
    SessionOptions options;
    options.Seed = 5;
    PlaySession session(unused, options);
    GameRun run(session, data);
    std::filesystem::remove_all(data);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NO_THROW(run.NewGame()) << "game " << i + 2;
        for (int s = 0; s < 60; ++s) ASSERT_TRUE(run.Step());
    }
}

}  // namespace
