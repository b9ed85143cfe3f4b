// The game built as the window builds it, without a window: the shared meshes loaded from the
// data folder into their material library, a scene root, and the game under it. The headless
// replay and the soak both stand on it.
#pragma once

#include <filesystem>
#include <memory>

class TGame;
namespace input {
class Controls;
}  // namespace input
namespace scene {
class DummyCube;
class MaterialLibrary;
}  // namespace scene

class LoadedGame {
public:
    // Loads the meshes from DataDir (the generated Data/ folder) by their full paths and builds
    // the game on `controls` (observed) from the game's random generator as it stands; the current
    // directory is not touched. Throws scene::LoadError naming a file.
    LoadedGame(const std::filesystem::path& DataDir, input::Controls& controls);
    // The game and the scene go before the meshes they draw.
    ~LoadedGame();
    LoadedGame(const LoadedGame&) = delete;
    LoadedGame& operator=(const LoadedGame&) = delete;

    [[nodiscard]] TGame& Game() { return *game_; }
    [[nodiscard]] const TGame& Game() const { return *game_; }
    [[nodiscard]] scene::DummyCube& Scene() { return *scene_; }

private:
    std::unique_ptr<scene::MaterialLibrary> ml1_;
    std::unique_ptr<scene::DummyCube> scene_;
    std::unique_ptr<TGame> game_;
};
