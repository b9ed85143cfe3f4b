#include "shell/session/LoadedGame.h"

#include "creatures/u_Game.h"
#include "platform/scene/DummyCube.h"
#include "platform/scene/MaterialLibrary.h"
#include "terrain/u_ModLib.h"

LoadedGame::LoadedGame(const std::filesystem::path& DataDir, input::Controls& controls)
    : ml1_(std::make_unique<scene::MaterialLibrary>()), scene_(std::make_unique<scene::DummyCube>()) {
    // As FormCreate: the meshes from the data folder, then the game, whose dinosaur reads dino/.
    std::string data = std::filesystem::absolute(DataDir).string();
    if (data.empty() || data.back() != '/') data += '/';
    LoadModels(*ml1_, data);
    game_ = std::make_unique<TGame>(*scene_, controls, *ml1_, data);
}

LoadedGame::~LoadedGame() {
    game_.reset();
    scene_.reset();
    UnloadModels();
}
