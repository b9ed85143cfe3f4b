// The recorded games checked in under tests/replay/fixtures/: each a seed and a scripted player
// (the soak's, which walks, drinks, eats and meets the dinosaur), recorded through the frame loop
// at 60 frames a second. grallow_make_fixtures writes them and their expected digests; the tests
// replay them and record them again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace replay {

struct FixtureGame {
    const char* Name;
    std::uint32_t Seed;
    double Seconds;        // game time recorded
    double MeetDinoAfter;  // the player seeks the dinosaur from then on
    bool RestartAfterEnd;  // Enter 3 s after each end, then on with the new game
    const char* Shows;     // what the game must show: "walk", "bite", "eat", "drink", "over"
};

[[nodiscard]] std::span<const FixtureGame> FixtureGames();

struct FixtureRun {
    std::uint64_t Digest = 0;  // the recorded game's end state
    std::uint64_t Steps = 0;
    int Games = 0;
    bool Walked = false, Bitten = false, Ate = false, Drank = false, Over = false;
};

// Plays `game` and records it into `file` (the current directory is kept).
FixtureRun RecordFixture(const FixtureGame& game, const std::filesystem::path& file);
// What of `game.Shows` the run did not show, or "".
[[nodiscard]] std::string MissingFromRun(const FixtureGame& game, const FixtureRun& run);

// The file of expected digests: a line "NAME DIGEST" per fixture.
[[nodiscard]] std::filesystem::path FixtureDir();

}  // namespace replay
