// One game without a window, built as the shell builds it: the shared meshes from the data folder,
// the material library, a scene root, fake controls and the game under the root.
#pragma once

#include "tests/creatures/FakeControls.h"

#include <filesystem>
#include <memory>

class TGame;
namespace scene {
class DummyCube;
class MaterialLibrary;
}  // namespace scene

namespace soak {

class SoakWorld {
public:
    // Loads the meshes from DataDir (the generated Data/ folder) by their paths and builds the
    // game from the game's random generator as it stands; the current directory is not touched.
    // Throws scene::LoadError naming a file.
    explicit SoakWorld(const std::filesystem::path& DataDir);
    // The game and the scene go before the meshes they draw.
    ~SoakWorld();
    SoakWorld(const SoakWorld&) = delete;
    SoakWorld& operator=(const SoakWorld&) = delete;

    [[nodiscard]] TGame& Game() { return *game_; }
    [[nodiscard]] const TGame& Game() const { return *game_; }
    [[nodiscard]] scene::DummyCube& Scene() { return *scene_; }
    [[nodiscard]] FakeControls& Controls() { return controls_; }

private:
    FakeControls controls_;
    std::unique_ptr<scene::MaterialLibrary> ml1_;
    std::unique_ptr<scene::DummyCube> scene_;
    std::unique_ptr<TGame> game_;
};

}  // namespace soak
