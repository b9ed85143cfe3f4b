// Whole games recorded and played back: a scripted game recorded through the frame loop at 30 and
// 144 frames a second replays to the recorded end state bit for bit (the same at both rates), a
// new game after the end replays with its seed, the fixtures keep their digests, and recording
// them again gives the same files.
#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "shell/session/GameDigest.h"
#include "shell/session/GameRun.h"
#include "tests/TestData.h"
#include "tests/creatures/FakeControls.h"
#include "tests/replay/FixtureGames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

namespace {

using Key = TestKey;

// A new move every half second (a moment both rates start a frame on), the mouse moved once at
// each; the hero walks, turns, sprints, jumps, looks, and lifts the dinosaur's model.
void Script(FakeControls& c, double seconds, int& last) {
    const int move = static_cast<int>(std::floor(seconds * 2 + 1e-9));
    if (move == last) return;
    last = move;
    c.keys.clear();
    c.chars.clear();
    switch (move % 6) {
        case 0: c.chars = {'w'}; break;
        case 1: c.chars = {'w', 'd'}; c.keys = {Key::Shift}; break;
        case 2: c.keys = {Key::Space, Key::Up}; c.mouse = {37, -9}; break;
        case 3: c.mouse = {-0.5f, 14}; c.keys = {Key::Left, Key::F2}; break;
        case 4: c.chars = {'s', 'a'}; break;
        default: c.keys = {Key::Down}; c.mouse = {-60, 3}; break;
    }
}

struct Result {
    std::uint64_t Digest = 0;
    std::uint64_t Steps = 0;
    glm::vec3 Hero{};
    float Water = 0;
    bool Gentle = false;
};

Result Outcome(const GameRun& game, std::uint64_t steps) {
    return {game.Digest(), steps, game.Game().Hero->Position, game.Game().Hero->Water, game.Game().Gentle()};
}

// Records `seconds` of the script at `fps` into `file` (every game the world of `seed`, or each
// a new one, gentle or not). With `restart`, a new game (Enter) once the first has ended, and
// `seconds` more after it.
Result Record(double fps, double seconds, const std::filesystem::path& file, bool restart = false,
              std::optional<std::uint32_t> seed = 7, bool gentle = false) {
    FakeControls live;
    SessionOptions options;
    options.Seed = seed;
    options.Record = file;
    PlaySession session(live, options, gentle);
    GameRun game(session, testdata::DataDir());
    std::uint64_t steps = 0;
    int last = -1;
    bool restarted = false;
    // The first game may take its time to end: a long cap, left as soon as it has.
    std::uint64_t frameCount = static_cast<std::uint64_t>((restart ? 1200 : seconds) * fps + 0.5);
    for (std::uint64_t frame = 0; frame < frameCount; ++frame) {
        const double now = static_cast<double>(steps) * StepSeconds;
        if (restart && !restarted && game.Over()) {
            game.NewGame();
            restarted = true;
            frameCount = frame + static_cast<std::uint64_t>(seconds * fps + 0.5);
        }
        Script(live, now, last);
        steps += static_cast<std::uint64_t>(game.Frame(1.0 / fps));
    }
    session.Finish();
    return Outcome(game, steps);
}

Result Replay(const std::filesystem::path& file) {
    StepControls unused;
    SessionOptions options;
    options.Replay = file;
    PlaySession session(unused, options);
    GameRun game(session, testdata::DataDir());
    while (game.Step()) {
    }
    return Outcome(game, session.Steps());
}

void ExpectSame(const Result& a, const Result& b, const std::string& what) {
    EXPECT_EQ(DigestText(a.Digest), DigestText(b.Digest)) << what;
    EXPECT_EQ(a.Steps, b.Steps) << what;
    EXPECT_EQ(std::memcmp(&a.Hero, &b.Hero, sizeof a.Hero), 0) << what << ": hero at " << a.Hero.x << ", " << a.Hero.z;
    EXPECT_EQ(std::memcmp(&a.Water, &b.Water, sizeof a.Water), 0) << what << ": Water " << a.Water << " / " << b.Water;
    EXPECT_EQ(a.Gentle, b.Gentle) << what;
}

TEST(Replay, ARecordedGameEndsInTheRecordedStateAtEveryFrameRate) {
    testdata::TempDir dir;
    const Result at30 = Record(30, 15, dir / "30.rec");
    const Result at144 = Record(144, 15, dir / "144.rec");
    ASSERT_EQ(at30.Steps, 900u);
    ExpectSame(at144, at30, "recorded at 144 and at 30 frames a second");
    ExpectSame(Replay(dir / "30.rec"), at30, "replay of 30 frames a second");
    ExpectSame(Replay(dir / "144.rec"), at144, "replay of 144 frames a second");
    EXPECT_LT(at30.Water, 90.0f) << "the ticks ran: water went down";
}

TEST(Replay, ANewGameReplaysWithItsSeed) {
    testdata::TempDir dir;
    const Result recorded = Record(60, 10, dir / "two.rec", true, std::nullopt);
    const Recording rec = ReadRecording(dir / "two.rec", GameVersion());
    ASSERT_EQ(rec.Games, 2);
    std::vector<std::uint32_t> seeds;
    for (const Recording::Event& e : ListEvents(rec)) {
        if (e.NewGame) seeds.push_back(e.Seed);
    }
    EXPECT_NE(seeds[0], seeds[1]) << "without --seed a new game is a new world";
    EXPECT_TRUE(rec.Complete);
    ExpectSame(Replay(dir / "two.rec"), recorded, "replay with a new game");
}

// The gentle game's rules are the recording's: every game of it replays gentle, and the same
// steps in the usual game end elsewhere.
TEST(Replay, AGentleGameReplaysGentle) {
    testdata::TempDir dir;
    const Result gentle = Record(60, 20, dir / "gentle.rec", true, 7, true);
    const Result usual = Record(60, 20, dir / "usual.rec", true, 7, false);
    ASSERT_TRUE(gentle.Gentle);
    const Recording rec = ReadRecording(dir / "gentle.rec", GameVersion());
    ASSERT_EQ(rec.Games, 2);
    for (const Recording::Event& e : ListEvents(rec)) EXPECT_EQ(e.Gentle, e.NewGame) << "a game's rules, on its start only";
    ExpectSame(Replay(dir / "gentle.rec"), gentle, "replay of the gentle game");
    ExpectSame(Replay(dir / "usual.rec"), usual, "replay of the usual game");
    EXPECT_NE(DigestText(gentle.Digest), DigestText(usual.Digest)) << "the digest does not tell the rules apart";
}

TEST(Replay, ACutRecordingPlaysUpToWhereItEnds) {
    testdata::TempDir dir;
    static_cast<void>(Record(60, 6, dir / "whole.rec"));
    std::vector<std::uint8_t> bytes = testdata::ReadBytes(dir / "whole.rec");
    bytes.resize(bytes.size() * 2 / 3);
    testdata::WriteBytes(dir / "cut.rec", bytes);
    const Recording cut = ReadRecording(dir / "cut.rec", GameVersion());
    EXPECT_FALSE(cut.Complete);
    const Result played = Replay(dir / "cut.rec");
    EXPECT_EQ(played.Steps, cut.Steps);
    EXPECT_GT(played.Steps, 60u);
    EXPECT_LT(played.Steps, 360u);
}

std::map<std::string, std::string> ExpectedDigests() {
    std::ifstream in(replay::FixtureDir() / "digests.txt");
    std::map<std::string, std::string> digests;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, digest;
        fields >> name >> digest;
        digests[name] = digest;
    }
    return digests;
}

// A changed digest is a change of the game's behaviour: when it is meant, record the fixtures
// again (cmake --build build --target grallow_fixtures) and say why in the commit.
TEST(Replay, TheFixturesKeepTheirDigests) {
    const std::map<std::string, std::string> expected = ExpectedDigests();
    ASSERT_EQ(expected.size(), replay::FixtureGames().size());
    // The same games recorded in the first format, which stored keys where today's store actions.
    for (const std::filesystem::path& dir : {replay::FixtureDir(), replay::FixtureDir() / "format1"}) {
        for (const replay::FixtureGame& game : replay::FixtureGames()) {
            const Result played = Replay(dir / (std::string(game.Name) + ".rec"));
            EXPECT_EQ(DigestText(played.Digest), expected.at(game.Name)) << dir.filename() << " " << game.Name;
        }
    }
}

TEST(Replay, RecordingTheFixturesAgainGivesTheSameFilesAndWhatTheyShow) {
    testdata::TempDir dir;
    for (const replay::FixtureGame& game : replay::FixtureGames()) {
        const replay::FixtureRun run = replay::RecordFixture(game, dir / "again.rec");
        EXPECT_EQ(replay::MissingFromRun(game, run), "") << game.Name;
        EXPECT_TRUE(testdata::ReadBytes(dir / "again.rec") ==
                    testdata::ReadBytes(replay::FixtureDir() / (std::string(game.Name) + ".rec")))
            << game.Name << ": the script no longer records the checked-in file";
    }
}

}  // namespace
