/*
 * Plays a session's games without a window: the step loop asks the session what comes next and
 * calls back into this class to build a game or advance one, and then the round's clocks move.
 */
#include "shell/session/HeadlessGame.h"

#include "creatures/u_Game.h"
#include "shell/session/GameDigest.h"
#include "shell/session/GameRound.h"
#include "shell/session/GameStep.h"
#include "utils/Random.h"

HeadlessGame::HeadlessGame(const std::filesystem::path& DataDir, PlaySession& session)
    : session_(&session), bar_(BuildStatusBar()) {
    session.BeginGame();  // the first game's seed, before the game is built from it
    game_ = std::make_unique<LoadedGame>(DataDir, session.GameControls());
    Game().SetGentle(session.Gentle());
}

void HeadlessGame::Restart() {
    Randomize();
    NewGame();
}

void HeadlessGame::NewGame() {
    NewSessionGame(*session_, Game(), bar_, clocks_, minutes_);
    gameOver_ = false;
}

bool HeadlessGame::Step(bool focused) {
    if (!SessionStep(*session_, *this, focused)) return false;
    // RoundStep is true only on the step that ends the game, so the flag holds that until NewGame
    // clears it.
    if (RoundStep(clocks_, *Game().Hero, bar_, minutes_)) gameOver_ = true;
    return true;
}

void HeadlessGame::Step(input::Controls& controls) { FixedGameStep(game_->Scene(), Game(), controls); }

std::uint64_t HeadlessGame::Digest() const { return GameDigest(Game(), minutes_, gameOver_); }
