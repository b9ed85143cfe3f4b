// The main window's session: the player's options and the session's switches, and its end.
#include "shell/Main.h"

#include "shell/session/GameDigest.h"

#include <cstdio>

void TmForm::OpenSession(const PlayerOptions& player, const SessionOptions& session) {
    Options = player;
    session_ = std::make_unique<PlaySession>(*controls_, session, player.Gentle);
}

void TmForm::FinishSession() {
    if (sessionDone_ || (!session_->Recording() && !session_->Replaying())) return;
    sessionDone_ = true;
    std::printf("grallow: %s ends at step %llu, end state %s\n", session_->Replaying() ? "replay" : "recording",
                static_cast<unsigned long long>(session_->Steps()),
                DigestText(run_->Digest()).c_str());
    std::fflush(stdout);
    // A replay played to the end of a recording that was cut short says so.
    const std::string note = run_->Ended() ? session_->CutShortNote() : std::string();
    if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
    session_->Finish();
    // The game stays in the replay's end state until the player quits: the line says so.
    if (run_->Ended()) {
        ShowReplayEnd(help_, session_->WorldSeed());
        ShowEndLine();
    }
}
