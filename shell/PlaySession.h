// A session around the game's steps: which seed each game takes, what the game reads in each step
// (the live controls, or one step's input that is recorded or played back), and, when recording or
// playing back, the 300 ms tick and the minute counted in steps so that a replay goes exactly as
// the recorded game went. Plain play leaves the generator, the controls and the timers alone.
#pragma once

#include "shell/Recording.h"
#include "shell/SessionOptions.h"
#include "shell/StepInput.h"

#include <cstdint>
#include <memory>
#include <optional>

// The version recordings are made with and must match.
[[nodiscard]] std::string_view GameVersion();

// In steps of 1/60 s: the status tick every 300 ms, the minute every 60 s of a game.
inline constexpr std::uint64_t TickSteps = 18;
inline constexpr std::uint64_t MinuteSteps = 3600;

class PlaySession {
public:
    // Plain play, or with `options` (Record, Replay, Seed; Check is the caller's): the file is
    // opened or read here, so a bad one is refused before anything plays (RecordingError).
    explicit PlaySession(input::Controls& live, const SessionOptions& options = {});

    [[nodiscard]] input::Controls& GameControls() { return recorder_ || replay_ ? steps_ : *live_; }
    [[nodiscard]] bool Replaying() const { return replay_ != nullptr; }
    [[nodiscard]] bool Recording() const { return recorder_ != nullptr; }
    // Record and replay count the tick and the minute in steps; plain play keeps the clock's.
    [[nodiscard]] bool StepsDriveTimers() const { return recorder_ || replay_; }

    // Before each game is built (the first and every new one): seeds the generator with --seed or
    // the recording's game, notes the seed in the recording, keeps it for the world's name.
    void BeginGame();
    [[nodiscard]] std::uint32_t WorldSeed() const { return seed_; }

    enum class Next { Step, NewGame, End };
    // Before a step: a replay may start its next game here (the caller builds it with BeginGame
    // and asks again) or have ended; otherwise sets what the game reads in the step, recording
    // it from the live controls when recording.
    [[nodiscard]] Next BeforeStep(bool focused);
    struct Due {
        bool Tick = false;
        bool Minute = false;
    };
    // After a step: the timers it completes (none in plain play).
    [[nodiscard]] Due AfterStep();

    // The recording's end mark; throws RecordingError when the file could not be finished.
    void Finish();
    [[nodiscard]] std::uint64_t Steps() const { return steps_taken_; }
    [[nodiscard]] const ::Recording* Played() const { return replay_.get(); }

private:
    input::Controls* live_;
    StepControls steps_;
    std::optional<std::uint32_t> fixedSeed_;
    std::unique_ptr<RecordingWriter> recorder_;
    std::unique_ptr<::Recording> replay_;
    std::size_t event_ = 0;     // the replay's next event
    std::uint64_t usedOfRun_ = 0;  // steps of that event already played
    std::uint32_t seed_ = 0;
    std::uint64_t steps_taken_ = 0;
    std::uint64_t gameSteps_ = 0;
};

// One step of a session on `host` (the window, or a game without one): a replay's new games, the
// step, then the timers it completes. False once a replay has ended (no step was taken).
// Host: NewGame() (builds the next game, calling BeginGame), Step(input::Controls&), Tick(),
// Minute() (only while the game is not over: the host knows).
template <class Host>
bool SessionStep(PlaySession& session, Host& host, bool focused) {
    PlaySession::Next next = session.BeforeStep(focused);
    while (next == PlaySession::Next::NewGame) {
        host.NewGame();
        next = session.BeforeStep(focused);
    }
    if (next == PlaySession::Next::End) return false;
    host.Step(session.GameControls());
    const PlaySession::Due due = session.AfterStep();
    if (due.Tick) host.Tick();
    if (due.Minute) host.Minute();
    return true;
}
