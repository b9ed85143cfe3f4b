// The size of a recording and the speed of its replay: an hour (or GAME_SECONDS) of the soak's
// scripted player, who wanders, looks round by the mouse in whole pixels, drinks, eats and starts
// again 3 s after each end, recorded as the window records; then that file played back without a
// window as `--replay FILE --check` plays it. Usage: grallow_replay_bench [GAME_SECONDS [FILE]]
#include "shell/session/GameDigest.h"
#include "shell/session/GameRun.h"
#include "tests/TestData.h"
#include "tests/replay/FixtureGames.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::strtod(argv[1], nullptr) : 3600.0;
    const std::filesystem::path file =
        std::filesystem::absolute(argc > 2 ? argv[2] : (std::filesystem::temp_directory_path() / "grallow-hour.rec"));
    const replay::FixtureGame walk{"hour", 20261219, seconds, 1e9, true, ""};
    auto start = std::chrono::steady_clock::now();
    const replay::FixtureRun run = replay::RecordFixture(walk, file);
    const double recordSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto bytes = std::filesystem::file_size(file);
    std::printf("recorded %.0f s of game time: %llu steps, %d games, %llu bytes (%.1f KiB an hour, %.2f bytes a step), %.2f s\n",
                seconds, static_cast<unsigned long long>(run.Steps), run.Games, static_cast<unsigned long long>(bytes),
                static_cast<double>(bytes) / 1024.0 * 3600.0 / seconds,
                static_cast<double>(bytes) / static_cast<double>(run.Steps), recordSeconds);

    StepControls unused;
    SessionOptions options;
    options.Replay = file;
    start = std::chrono::steady_clock::now();
    PlaySession session(unused, options);
    GameRun game(session, testdata::DataDir());
    const double loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    start = std::chrono::steady_clock::now();
    while (game.Step()) {
    }
    const double playSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("replayed: %llu steps in %.2f s after %.2f s of loading: %.0f steps a second, %.0f times the game's pace\n",
                static_cast<unsigned long long>(session.Steps()), playSeconds, loadSeconds,
                static_cast<double>(session.Steps()) / playSeconds, static_cast<double>(session.Steps()) / playSeconds / 60);
    const bool same = game.Digest() == run.Digest;
    std::printf("end state %s, %s the recorded one\n", DigestText(game.Digest()).c_str(), same ? "the same as" : "NOT");
    return same ? 0 : 1;
}
