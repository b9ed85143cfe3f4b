/*
 * Plays the game with no window, on a scene and status bar of its own. Step(focused) hands this
 * object to SessionStep, with Step(controls) as the overload that advances the world, and then
 * moves the round's clocks.
 */
#include "shell/HeadlessGame.h"

#include "creatures/u_Game.h"
#include "platform/scene/DummyCube.h"
#include "platform/scene/MaterialLibrary.h"
#include "shell/GameDigest.h"
#include "shell/GameRound.h"
#include "shell/GameStep.h"
#include "terrain/u_ModLib.h"
#include "utils/Random.h"

HeadlessGame::HeadlessGame(const std::filesystem::path& DataDir, PlaySession& session)
    : session_(&session),
      ml1_(std::make_unique<scene::MaterialLibrary>()),
      scene_(std::make_unique<scene::DummyCube>()),
      bar_(BuildStatusBar()) {
    // As FormCreate: the meshes from Data/, then the game, whose dinosaur reads Data/dino/.
    std::string data = std::filesystem::absolute(DataDir).string();
    if (data.empty() || data.back() != '/') data += '/';
    LoadModels(*ml1_, data);
    session.BeginGame();
    game_ = std::make_unique<TGame>(*scene_, session.GameControls(), *ml1_, data);
    game_->SetGentle(session.Gentle());
}

HeadlessGame::~HeadlessGame() {
    // The game was built on the scene, so it goes first; the models are unloaded once both are
    // gone.
    game_.reset();
    scene_.reset();
    UnloadModels();
}

void HeadlessGame::Restart() {
    Randomize();
    NewGame();
}

void HeadlessGame::NewGame() {
    session_->BeginGame();
    // Set before the restart here; the constructor can do it only once the game exists.
    game_->SetGentle(session_->Gentle());
    ::NewGame(*game_, bar_, clocks_, minutes_);
    gameOver_ = false;
}

bool HeadlessGame::Step(bool focused) {
    // When the session takes no step, the round's clocks stand still too.
    if (!SessionStep(*session_, *this, focused)) return false;
    // Once set, the flag stays through later steps until NewGame clears it.
    if (RoundStep(clocks_, *game_->Hero, bar_, minutes_)) gameOver_ = true;
    return true;
}

void HeadlessGame::Step(input::Controls& controls) { FixedGameStep(*scene_, *game_, controls); }

std::uint64_t HeadlessGame::Digest() const { return GameDigest(*game_, minutes_, gameOver_); }
