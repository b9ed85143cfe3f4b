#include "shell/session/GameRun.h"

#include "creatures/u_Game.h"
#include "shell/session/StepClock.h"
#include "shell/session/GameDigest.h"
#include "shell/session/GameRound.h"
#include "shell/session/GameStep.h"
#include "shell/session/HeadlessScene.h"
#include "utils/Random.h"

namespace {

// The session's first game: its seed is taken before the world is built from it.
std::unique_ptr<TGame> FirstGame(PlaySession& session, const RunScene& where) {
    session.BeginGame();
    auto game = std::make_unique<TGame>(where.Root, session.GameControls(), where.Meshes, where.Data);
    game->SetGentle(session.Gentle());
    return game;
}

RunScene SceneOf(HeadlessScene& own) { return {own.Root(), own.Root(), own.Meshes(), own.Data()}; }

}  // namespace

GameRun::GameRun(PlaySession& session, std::unique_ptr<HeadlessScene> own, const RunScene* where)
    : own_(std::move(own)),
      session_(&session),
      scene_(where != nullptr ? &where->Scene : &own_->Root()),
      game_(FirstGame(session, where != nullptr ? *where : SceneOf(*own_))),
      frames_(*game_),
      bar_(BuildStatusBar()) {}

GameRun::GameRun(PlaySession& session, const RunScene& where) : GameRun(session, nullptr, &where) {}

GameRun::GameRun(PlaySession& session, const std::filesystem::path& DataDir)
    : GameRun(session, std::make_unique<HeadlessScene>(DataDir), nullptr) {}

GameRun::~GameRun() { game_.reset(); }

int GameRun::Frame(double frameSeconds, bool paused, bool focused) {
    return frames_.Frame(*game_, CappedDeltaTime(frameSeconds), paused, [&] { Step(focused); });
}

bool GameRun::Step(bool focused) {
    if (ended_) return false;
    PlaySession::Next next = session_->BeforeStep(focused);
    while (next == PlaySession::Next::NewGame) {
        // Until the end every step of the game is counted as lived.
        if (clocks_.Steps > 0 && !over_) session_->RefuseNewGameBeforeTheEnd();
        StartGame();
        next = session_->BeforeStep(focused);
    }
    if (next == PlaySession::Next::End) {
        ended_ = true;
        return false;
    }
    FixedGameStep(*scene_, *game_, session_->GameControls());
    session_->AfterStep();
    if (watcher_ != nullptr) watcher_->StepTaken();
    StepTimer tick = clocks_.Tick;
    const bool ticks = tick.Step();
    if (RoundStep(clocks_, *game_->Hero, bar_, minutes_)) {
        over_ = true;
        if (watcher_ != nullptr) watcher_->GameOver();
    }
    if (ticks && watcher_ != nullptr) watcher_->Ticked();
    return true;
}

void GameRun::NewGame() {
    // A replay's and --seed's games take their seeds from the session.
    Randomize();
    StartGame();
}

void GameRun::StartGame() {
    session_->BeginGame();
    game_->SetGentle(session_->Gentle());
    ::NewGame(*game_, bar_, clocks_, minutes_);
    over_ = false;
    // Nothing of the old world is drawn between the new one's steps; called from within a step of
    // a frame when a replay starts its next game.
    frames_.Restart(*game_);
    if (watcher_ != nullptr) watcher_->GameStarted();
}

std::uint64_t GameRun::Digest() const { return GameDigest(*game_, minutes_, over_); }
