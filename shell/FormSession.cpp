// The main window's session: the step as the session runs it (a replay's new games, the step's
// input recorded or played back), and its end.
#include "shell/Main.h"

#include "creatures/u_Game.h"
#include "shell/session/GameDigest.h"
#include "shell/session/GameStep.h"

#include <cstdio>

void TmForm::OpenSession(const PlayerOptions& player, const SessionOptions& session) {
    Options = player;
    session_ = std::make_unique<PlaySession>(*controls_, session, player.Gentle);
}

bool TmForm::SessionGameStep() {
    struct Host {
        TmForm& form;
        void NewGame() { form.RestartGame(); }
        void Step(input::Controls& controls) { FixedGameStep(*form.Scene, *Game, controls); }
    } host{*this};
    if (sessionDone_) return false;
    if (SessionStep(*session_, host, controls_->Focused())) return true;
    // The game stays in the recording's end state until the player quits.
    if (const std::string note = session_->CutShortNote(); !note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
    FinishSession();
    return false;
}

void TmForm::FinishSession() {
    if (sessionDone_ || (!session_->Recording() && !session_->Replaying())) return;
    sessionDone_ = true;
    std::printf("grallow: %s ends at step %llu, end state %s\n", session_->Replaying() ? "replay" : "recording",
                static_cast<unsigned long long>(session_->Steps()),
                DigestText(GameDigest(*Game, MinutesLived, gameOver_)).c_str());
    std::fflush(stdout);
    session_->Finish();
}
