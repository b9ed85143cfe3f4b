#include "shell/HeadlessGame.h"

#include "creatures/u_Game.h"
#include "platform/scene/DummyCube.h"
#include "platform/scene/MaterialLibrary.h"
#include "shell/GameDigest.h"
#include "shell/GameRound.h"
#include "shell/GameStep.h"
#include "terrain/u_ModLib.h"
#include "utils/Random.h"

namespace {
// The folder above Data/, with its trailing "/", as the shell's ExePath.
std::string ExeFolder(const std::filesystem::path& DataDir) {
    std::filesystem::path data = std::filesystem::absolute(DataDir);
    if (!data.has_filename()) data = data.parent_path();
    return data.parent_path().string() + "/";
}
}  // namespace

HeadlessGame::HeadlessGame(const std::filesystem::path& DataDir, PlaySession& session)
    : session_(&session),
      ml1_(std::make_unique<scene::MaterialLibrary>()),
      scene_(std::make_unique<scene::DummyCube>()),
      bar_(BuildStatusBar()) {
    // As FormCreate: the meshes from Data/, then the game, whose dinosaur reads Data/dino/.
    const std::string exeFolder = ExeFolder(DataDir);
    std::filesystem::current_path(DataDir);
    LoadModels(*ml1_);
    session.BeginGame();
    game_ = std::make_unique<TGame>(*scene_, session.GameControls(), *ml1_, exeFolder);
}

HeadlessGame::~HeadlessGame() {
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
    ::NewGame(*game_, bar_, minuteTimer_, minutes_, 0);
    gameOver_ = false;
}

void HeadlessGame::Step(input::Controls& controls) { FixedGameStep(*scene_, *game_, controls); }

void HeadlessGame::Tick() {
    if (StatusTick(*game_->Hero, bar_, minuteTimer_, 0)) gameOver_ = true;
}

void HeadlessGame::Minute() {
    if (!gameOver_) ++minutes_;
}

std::uint64_t HeadlessGame::Digest() const { return GameDigest(*game_, minutes_, gameOver_); }
