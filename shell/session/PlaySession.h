// A session around the game's steps: which seed and rules each game takes and what the game reads
// in each step (the live controls, or one step's input that is recorded or played back), so that a
// replay goes exactly as the recorded game went. The game's clocks run on its steps in every
// session (RoundStep). Plain play leaves the generator and the controls alone.
#pragma once

#include "shell/session/Recording.h"
#include "shell/session/SessionOptions.h"
#include "shell/session/StepInput.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The version recordings are made with and must match.
[[nodiscard]] std::string_view GameVersion();

class PlaySession {
public:
    // Plain play, or with `options` (Record, Replay, Seed; Check is the caller's), the games gentle
    // or not (a replay's say so themselves): the file is opened or read here, so a bad one is
    // refused before anything plays (RecordingError).
    explicit PlaySession(input::Controls& live, const SessionOptions& options = {}, bool gentle = false);

    [[nodiscard]] input::Controls& GameControls() { return recorder_ || replay_ ? steps_ : *live_; }
    [[nodiscard]] bool Replaying() const { return replay_ != nullptr; }
    [[nodiscard]] bool Recording() const { return recorder_ != nullptr; }

    // Before each game is built (the first and every new one): seeds the generator with --seed or
    // the recording's game, takes a replayed game's rules, notes both in the recording, keeps the
    // seed for the world's name.
    void BeginGame();
    [[nodiscard]] std::uint32_t WorldSeed() const { return seed_; }
    // The rules of the games to come, when Controls.ini has had its say (a replay's games take
    // theirs from the recording).
    void SetGentle(bool on) { gentle_ = on; }
    // The rules of the game BeginGame began: the gentle game or the plain one.
    [[nodiscard]] bool Gentle() const { return gentle_; }

    enum class Next { Step, NewGame, End };
    // Before a step: a replay may start its next game here (the caller builds it with BeginGame
    // and asks again) or have ended; otherwise sets what the game reads in the step, recording
    // it from the live controls when recording.
    [[nodiscard]] Next BeforeStep(bool focused);
    // After a step: counts it.
    void AfterStep() { ++steps_taken_; }
    // For the new game BeforeStep asked for while the last had not ended: the game begins one only
    // once the last has ended, so no recording of it holds that (and it would have a new game
    // built for every step or two). Throws RecordingError naming the file and the record's byte.
    [[noreturn]] void RefuseNewGameBeforeTheEnd() const;

    // The recording's end mark; throws RecordingError when the file could not be finished.
    void Finish();
    [[nodiscard]] std::uint64_t Steps() const { return steps_taken_; }
    [[nodiscard]] const ::Recording* Played() const { return replay_.get(); }
    // For a replay of a recording without its end mark, the line that says so once it has played
    // (docs/replay.md); empty otherwise.
    [[nodiscard]] std::string CutShortNote() const;

private:
    input::Controls* live_;
    StepControls steps_;
    std::optional<std::uint32_t> fixedSeed_;
    std::unique_ptr<RecordingWriter> recorder_;
    std::unique_ptr<::Recording> replay_;
    std::string replayName_;
    std::unique_ptr<RecordingEvents> events_;  // over *replay_
    std::optional<::Recording::Event> event_;  // the replay's next event
    std::uint64_t usedOfRun_ = 0;  // steps of that event already played
    std::uint32_t seed_ = 0;
    bool gentle_ = false;
    std::uint64_t steps_taken_ = 0;
};
