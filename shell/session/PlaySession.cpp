#include "shell/session/PlaySession.h"

#include "utils/Random.h"

std::string_view GameVersion() { return GRALLOW_VERSION; }

PlaySession::PlaySession(input::Controls& live, const SessionOptions& options, bool gentle)
    : live_(&live), fixedSeed_(options.Seed), gentle_(gentle) {
    if (!options.Replay.empty()) {
        replay_ = std::make_unique<::Recording>(ReadRecording(options.Replay, GameVersion()));
    }
    if (!options.Record.empty()) recorder_ = std::make_unique<RecordingWriter>(options.Record, GameVersion());
}

void PlaySession::BeginGame() {
    if (replay_) {
        // The reader made sure a game comes first; later ones are asked for by BeforeStep.
        if (event_ < replay_->Events.size() && replay_->Events[event_].NewGame) {
            SetRandSeed(replay_->Events[event_].Seed);
            gentle_ = replay_->Events[event_].Gentle;
            ++event_;
            usedOfRun_ = 0;
        }
    } else if (fixedSeed_) {
        SetRandSeed(*fixedSeed_);
    }
    seed_ = RandSeed();
    if (recorder_) recorder_->BeginGame(seed_, gentle_);
}

PlaySession::Next PlaySession::BeforeStep(bool focused) {
    if (replay_) {
        const auto& events = replay_->Events;
        if (event_ < events.size() && !events[event_].NewGame && usedOfRun_ == events[event_].Count) {
            ++event_;
            usedOfRun_ = 0;
        }
        if (event_ >= events.size()) return Next::End;
        if (events[event_].NewGame) return Next::NewGame;
        steps_.Set(events[event_].Input);
        ++usedOfRun_;
    } else if (recorder_) {
        const StepInput step = SampleStep(*live_, focused);
        recorder_->Step(step);
        steps_.Set(step);
    }
    return Next::Step;
}

void PlaySession::Finish() {
    if (recorder_) recorder_->Finish();
}
