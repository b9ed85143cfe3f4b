/*
 * Decides the seed and rules of each game and the input of each step, from live controls or a
 * recording, and notes them when recording. BeginGame must run before each game is built and
 * BeforeStep before each step. In a replay event_ is the event in hand and usedOfRun_ the number
 * of its steps already played.
 */
#include "shell/session/PlaySession.h"

#include "platform/scene/FileFacts.h"
#include "utils/Random.h"

std::string_view GameVersion() { return GRALLOW_VERSION; }

PlaySession::PlaySession(input::Controls& live, const SessionOptions& options, bool gentle)
    : live_(&live), fixedSeed_(options.Seed), gentle_(gentle) {
    if (!options.Replay.empty()) {
        replay_ = std::make_unique<::Recording>(ReadRecording(options.Replay, GameVersion()));
        replayName_ = options.Replay.string();
        events_ = std::make_unique<RecordingEvents>(*replay_);
        event_ = events_->Next();
    }
    // Comes after the replay is read, so a bad replay throws before a file to record into is
    // opened.
    if (!options.Record.empty()) recorder_ = std::make_unique<RecordingWriter>(options.Record, GameVersion());
}

void PlaySession::BeginGame() {
    if (replay_) {
        // The reader made sure a game comes first; later ones are asked for by BeforeStep.
        if (event_ && event_->NewGame) {
            SetRandSeed(event_->Seed);
            gentle_ = event_->Gentle;
            event_ = events_->Next();
            usedOfRun_ = 0;
        }
    } else if (fixedSeed_) {
        SetRandSeed(*fixedSeed_);
    }
    // Read back from the generator because plain play sets no seed here, yet a recording still
    // needs one.
    seed_ = RandSeed();
    if (recorder_) recorder_->BeginGame(seed_, gentle_);
}

PlaySession::Next PlaySession::BeforeStep(bool focused) {
    if (replay_) {
        // A run with Count 3 serves three calls; the fourth finds it used up and moves on.
        if (event_ && !event_->NewGame && usedOfRun_ == event_->Count) {
            event_ = events_->Next();
            usedOfRun_ = 0;
        }
        if (!event_) return Next::End;
        // The event stays in hand until BeginGame consumes it, so asking again without BeginGame
        // gives NewGame again.
        if (event_->NewGame) return Next::NewGame;
        steps_.Set(event_->Input);
        ++usedOfRun_;
    } else if (recorder_) {
        const StepInput step = SampleStep(*live_, focused);
        recorder_->Step(step);
        steps_.Set(step);
    }
    return Next::Step;
}

void PlaySession::RefuseNewGameBeforeTheEnd() const {
    throw RecordingError(scene::FullPath(replayName_) + ": at byte " + std::to_string(event_ ? event_->At : 0) +
                         ": a new game before the last one ended");
}

std::string PlaySession::CutShortNote() const {
    if (!replay_ || replay_->Complete) return {};
    return "grallow: " + replayName_ + ": the recording stops without its end mark" +
           (replay_->CutInside ? ", inside a record" : "") + " (the game was cut short); played up to step " +
           std::to_string(steps_taken_);
}

void PlaySession::Finish() {
    if (recorder_) recorder_->Finish();
}
