#include "shell/session/HeadlessScene.h"

#include "platform/scene/DummyCube.h"
#include "platform/scene/MaterialLibrary.h"
#include "terrain/u_ModLib.h"

HeadlessScene::HeadlessScene(const std::filesystem::path& DataDir)
    : ml1_(std::make_unique<scene::MaterialLibrary>()),
      scene_(std::make_unique<scene::DummyCube>()),
      data_(std::filesystem::absolute(DataDir).string()) {
    // As FormCreate: the meshes from the data folder; the game's dinosaur reads dino/ from it later.
    if (data_.empty() || data_.back() != '/') data_ += '/';
    LoadModels(*ml1_, data_);
}

HeadlessScene::~HeadlessScene() {
    scene_.reset();
    UnloadModels();
}
