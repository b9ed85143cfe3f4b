// The recording's reader: what the encoder writes comes back step for step; a file cut anywhere
// in its records plays up to the last whole one; damaged, foreign and other-version files are
// refused with a message naming the file and what is wrong.
#include "shell/session/PlaySession.h"
#include "shell/session/Recording.h"
#include "tests/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every kind of step: keys only, whole and fractional mouse motion, -0, runs, two games.
struct Sample {
    // The three vectors are joined by index: Encode reads seeds[g] and gentle[g] for games[g], so
    // each game added to one needs an entry in the others.
    std::vector<std::vector<StepInput>> games;
    std::vector<std::uint32_t> seeds;
    std::vector<bool> gentle;
};

Sample MakeSample() {
    const StepInput idle{.Keys = 1};
    const StepInput walk{.Keys = 1 | 2 | (1 << 5)};
    const StepInput look{.Keys = 1 | 2, .MouseX = 12, .MouseY = -7};
    const StepInput fine{.Keys = StepInputBits, .MouseX = 0.25f, .MouseY = 3e5f};
    const StepInput minusZero{.Keys = 0, .MouseX = -0.0f, .MouseY = 0};
    Sample s;
    s.seeds = {20261219, 0xffffffff, 0};
    s.gentle = {false, true, false};
    s.games.push_back({idle, idle, idle, walk, look, look, walk, fine, minusZero, idle});
    s.games.push_back({});
    for (int i = 0; i < 200; ++i) s.games.back().push_back(i % 50 == 0 ? look : walk);
    // A new game whose steps go on as the last game's last step: a repeat across the game's start.
    s.games.push_back({walk, walk, walk, fine});
    return s;
}

// The encoded bytes, and where each record ends (after the header, every game and step run).
Bytes Encode(const Sample& s, bool end, std::string_view version = GameVersion()) {
    // The constructor already writes the header, so an encoder with no game yet gives the header
    // alone; the cut test uses that to measure it.
    RecordingEncoder enc(version);
    for (std::size_t g = 0; g < s.games.size(); ++g) {
        enc.BeginGame(s.seeds[g], s.gentle[g]);
        for (const StepInput& step : s.games[g]) enc.Step(step);
    }
    if (end) enc.End();
    // A run of equal steps is held as a count while it may still grow, so it is closed before the
    // bytes are taken.
    enc.CloseRun();
    return enc.Take();
}

// The bytes come from memory, and the path need not exist: it only has to turn up at the start of
// the error messages.
Recording Parse(const Bytes& bytes) { return ParseRecording(bytes, "/x/game.rec", GameVersion()); }

std::vector<StepInput> Flatten(const Recording& rec) {
    std::vector<StepInput> steps;
    for (const Recording::Event& e : ListEvents(rec)) {
        if (!e.NewGame) steps.insert(steps.end(), e.Count, e.Input);
    }
    return steps;
}

// Comparing floats with == would let -0 pass for 0, though the two differ in their sign bit. A
// replay has to be exact to the bit, so the motion is compared as raw bytes.
bool SameBits(const StepInput& a, const StepInput& b) {
    return a.Keys == b.Keys && std::memcmp(&a.MouseX, &b.MouseX, 4) == 0 && std::memcmp(&a.MouseY, &b.MouseY, 4) == 0;
}

TEST(RecordingReader, ReadsBackEveryStepAndSeed) {
    const Sample s = MakeSample();
    const Recording rec = Parse(Encode(s, true));
    EXPECT_TRUE(rec.Complete);
    EXPECT_FALSE(rec.CutInside);
    EXPECT_EQ(rec.Version, GameVersion());
    EXPECT_EQ(rec.Games, 3);
    std::vector<StepInput> expected;
    for (const auto& game : s.games) expected.insert(expected.end(), game.begin(), game.end());
    const std::vector<StepInput> got = Flatten(rec);
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_EQ(rec.Steps, expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(SameBits(got[i], expected[i])) << "step " << i;
    const std::vector<Recording::Event> events = ListEvents(rec);
    ASSERT_TRUE(events[0].NewGame);
    EXPECT_EQ(events[0].Seed, s.seeds[0]);
    EXPECT_FALSE(events[0].Gentle);
    const auto second = std::find_if(events.begin() + 1, events.end(), [](const auto& e) { return e.NewGame; });
    ASSERT_NE(second, events.end());
    EXPECT_EQ(second->Seed, s.seeds[1]);
    EXPECT_TRUE(second->Gentle);
}

// The start screen can change the rules before the first step: the game begun again takes the
// place of the one that took no step, and the file reads as that one game.
TEST(RecordingReader, AGameBegunAgainBeforeItsFirstStepReplacesTheFirst) {
    RecordingEncoder enc(GameVersion());
    enc.BeginGame(7, false);
    enc.BeginGame(8, true);
    enc.Step({.Keys = 1});
    enc.End();
    const Recording rec = Parse(enc.Take());
    EXPECT_EQ(rec.Games, 1);
    EXPECT_EQ(rec.Steps, 1u);
    const std::vector<Recording::Event> events = ListEvents(rec);
    ASSERT_TRUE(events[0].NewGame);
    EXPECT_EQ(events[0].Seed, 8u);
    EXPECT_TRUE(events[0].Gentle);
}

// A run of equal steps is cut into repeats of at most a second, as the writer closes its run
// every second: an hour standing still is 7 KiB.
TEST(RecordingReader, EqualStepsCostNextToNothing) {
    RecordingEncoder enc(GameVersion());
    const std::size_t header = enc.Take().size();
    enc.BeginGame(1);
    enc.Step({.Keys = 3});
    for (int i = 0; i < 216000; ++i) enc.Step({.Keys = 3});
    enc.End();
    EXPECT_LE(enc.Take().size(), 5u + 1 + 216000 / MaxRepeat * 2 + 1);  // game, first step, the runs, end
    EXPECT_LT(header, 48u);
}

// Every cut: inside the header refused; at a record's end the steps before it; inside a record
// the steps before it too, and said.
TEST(RecordingReader, ACutFilePlaysUpToItsLastWholeRecord) {
    const Sample s = MakeSample();
    const Bytes whole = Encode(s, true);
    const Bytes headerOnly = RecordingEncoder(GameVersion()).Take();
    std::uint64_t lastSteps = 0;
    int boundaries = 0;
    int inside = 0;
    // The full size is left out, so no cut holds the end mark and Complete must be false for each.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        // A game's start takes five bytes, its kind and a four-byte seed. With up to four of them
        // present there is no game to play yet; the fifth makes a valid recording of no steps.
        if (size <= headerOnly.size() + 4) {
            try {
                static_cast<void>(Parse(cut));
                ADD_FAILURE() << "a file cut at byte " << size << " before its first game was read";
            } catch (const RecordingError& e) {
                EXPECT_EQ(std::string(e.what()).rfind("/x/game.rec: ", 0), 0u) << e.what();
            }
            continue;
        }
        const Recording rec = Parse(cut);
        EXPECT_FALSE(rec.Complete) << size;
        // A longer cut may never give fewer steps than a shorter one.
        EXPECT_GE(rec.Steps, lastSteps) << size;
        lastSteps = rec.Steps;
        const std::vector<StepInput> got = Flatten(rec);
        const std::vector<StepInput> all = Flatten(Parse(whole));
        for (std::size_t i = 0; i < got.size(); ++i) ASSERT_TRUE(SameBits(got[i], all[i])) << size << " step " << i;
        (rec.CutInside ? inside : boundaries) += 1;
    }
    // These floors show that both kinds of cut were met. The third game's start alone gives four
    // cuts inside a record, after its bytes one to four.
    EXPECT_GT(boundaries, 10);
    EXPECT_GT(inside, 5);
    // The last cut lacks only the end mark, so it must already hold every step.
    EXPECT_EQ(lastSteps, Flatten(Parse(whole)).size());
}

// The layout is the magic, a format byte, a length byte and the version's characters: 8 + 1 + 1 +
// 5 = 15 bytes for "0.0.1". The length must fit in one byte.
Bytes Header(std::string_view magic, std::uint8_t format, std::string_view version) {
    Bytes b(magic.begin(), magic.end());
    b.push_back(format);
    b.push_back(static_cast<std::uint8_t>(version.size()));
    b.insert(b.end(), version.begin(), version.end());
    return b;
}

// `b` is a copy, so `ours` and `game` stay unchanged and can start many cases.
Bytes With(Bytes b, std::initializer_list<std::uint8_t> more) {
    b.insert(b.end(), more);
    return b;
}

TEST(RecordingReader, RefusesDamagedForeignAndOtherVersionFiles) {
    const std::string v(GameVersion());
    const Bytes ours = Header("GRALLOWR", 1, v);
    const Bytes game = With(ours, {4, 5, 0, 0, 0});  // a game of seed 5
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    const Case cases[] = {
        {"empty", {}, "not a Grallow recording"},
        {"half the magic", Bytes{'G', 'R', 'A'}, "cut short inside its header"},
        {"wrong magic", Header("GRALLOWX", 1, v), "not a Grallow recording"},
        {"a picture", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0}, "not a Grallow recording"},
        {"cut in the version", Bytes(ours.begin(), ours.end() - 1), "cut short inside its header"},
        {"another format", Header("GRALLOWR", 3, "9.0.0"), "a recording of format 3 made with grallow 9.0.0; this grallow"},
        {"another version", With(Header("GRALLOWR", 1, "0.0.1"), {4, 5, 0, 0, 0}), "made with grallow 0.0.1; this is grallow"},
        {"no version", Header("GRALLOWR", 1, ""), "a version of 0 characters"},
        {"a version of 200 characters", With(Bytes(ours.begin(), ours.begin() + 9), {200}), "a version of 200 characters"},
        {"no game", ours, "holds no game"},
        {"a game cut in its seed", With(ours, {4, 5, 0}), "holds no game"},
        {"steps before the game", With(ours, {9}), "steps before the first game"},
        {"a repeat first", With(game, {8}), "a repeat with no step before it"},
        {"mouse motion first", With(game, {3, 0}), "mouse motion with no keys before it"},
        {"a repeat of none", With(game, {9, 0}), "a repeat of no steps"},
        {"a repeat of a year", With(game, {9, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), "a repeat of"},
        {"a repeat longer than the writer's", With(game, {9, 0xe8, 0x03}), "at byte 21: a repeat of 61 steps"},
        {"two games with no step between", With(game, {4, 6, 0, 0, 0}), "at byte 20: a new game with no step after"},
        {"unknown keys", With(game, {0x81, 0x80, 0x08}), "unknown keys"},
        {"absurd mouse", With(game, {10, 0x80, 0x80, 0x80, 0x02, 0}), "absurd mouse motion"},
        {"a number too large", With(game, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f}), "a number too large"},
        {"unknown record", With(game, {7}), "at byte 20: unknown record 7"},
        {"a game of unknown rules", With(game, {20, 1, 0, 0, 0}), "unknown record 20"},
        {"data after the end", With(game, {9, 6, 9}), "data after its end mark"},
        {"a float mouse of NaN", With(game, {13, 0, 0, 0xc0, 0x7f, 0, 0, 0, 0}), "absurd mouse motion"},
    };
    for (const Case& c : cases) {
        try {
            static_cast<void>(Parse(c.bytes));
            ADD_FAILURE() << c.what << ": read";
        } catch (const RecordingError& e) {
            const std::string text = e.what();
            EXPECT_EQ(text.rfind("/x/game.rec: ", 0), 0u) << c.what << ": " << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
        }
    }
}

// The first format stored the arrows and the letters apart: either holds the action, Escape is
// dropped, and an old step's keys beyond the bits it had are still refused.
TEST(RecordingReader, TheFirstFormatsKeysAreReadAsActions) {
    const std::string v(GameVersion());
    const Bytes game = With(Header("GRALLOWR", 1, v), {4, 5, 0, 0, 0});
    constexpr std::uint16_t Focus = 1;
    const auto action = [](input::Action a) { return static_cast<std::uint16_t>(1u << (FirstActionBit + static_cast<int>(a))); };
    const auto key = [](input::Key k) { return static_cast<std::uint16_t>(1u << (FirstKeyBit + static_cast<int>(k))); };
    const auto old = [](std::initializer_list<int> bits) {
        std::uint16_t keys = 0;
        for (const int b : bits) keys = static_cast<std::uint16_t>(keys | 1u << b);
        return keys;
    };
    using input::Action;
    const struct {
        std::uint16_t Old;
        std::uint16_t Now;
    } cases[] = {
        {old({0}), Focus},
        {old({0, 5}), static_cast<std::uint16_t>(Focus | action(Action::Forward))},  // Up
        {old({0, 1}), static_cast<std::uint16_t>(Focus | action(Action::Forward))},  // w
        {old({1, 5}), action(Action::Forward)},                                     // both
        {old({3, 6}), action(Action::Back)},                                         // s, Down
        {old({2}), action(Action::Left)},                                            // a
        {old({8}), action(Action::Right)},                                           // Right
        {old({9, 10}), static_cast<std::uint16_t>(action(Action::Sprint) | action(Action::Jump))},
        {old({11}), 0},  // Escape
        {old({12, 13}), static_cast<std::uint16_t>(key(input::Key::F2) | key(input::Key::F3))},
    };
    for (const auto& c : cases) {
        Bytes bytes = game;
        // A Keys record of the old bits: kind 1 under the keys, in LEB128.
        for (std::uint64_t record = static_cast<std::uint64_t>(c.Old) << 3 | 1;; record >>= 7) {
            bytes.push_back(static_cast<std::uint8_t>((record & 0x7f) | (record >= 0x80 ? 0x80 : 0)));
            if (record < 0x80) break;
        }
        const Recording rec = Parse(bytes);
        ASSERT_EQ(rec.Steps, 1u) << c.Old;
        EXPECT_EQ(ListEvents(rec).back().Input.Keys, c.Now) << "old keys " << c.Old;
    }
    EXPECT_THROW(static_cast<void>(Parse(With(game, {0x81, 0x80, 0x08}))), RecordingError);
}

TEST(RecordingReader, NamesTheFileByItsFullPath) {
    testdata::TempDir dir;
    // The files are named relative to this folder, so a message can hold the folder's path only if
    // the reader completes the name itself.
    const testdata::CurrentDir here(dir.Path());
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before it is read.
    std::ofstream("junk.rec") << "not ours";
    for (const char* name : {"junk.rec", "missing.rec", "."}) {
        try {
            static_cast<void>(ReadRecording(name, GameVersion()));
            ADD_FAILURE() << name;
        } catch (const RecordingError& e) {
            EXPECT_NE(std::string(e.what()).find(dir.Path().string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
