#include "tests/soak/SoakWorld.h"

#include "creatures/u_Game.h"
#include "platform/scene/DummyCube.h"
#include "platform/scene/MaterialLibrary.h"
#include "terrain/u_ModLib.h"

namespace soak {

SoakWorld::SoakWorld(const std::filesystem::path& DataDir)
    : ml1_(std::make_unique<scene::MaterialLibrary>()), scene_(std::make_unique<scene::DummyCube>()) {
    // As FormCreate: the meshes from the data folder, then the game, whose dinosaur reads dino/.
    LoadModels(*ml1_, DataDir);
    game_ = std::make_unique<TGame>(*scene_, controls_, *ml1_, DataDir.string() + "/");
}

SoakWorld::~SoakWorld() {
    game_.reset();
    scene_.reset();
    UnloadModels();
}

}  // namespace soak
