// What the window gives a game to be built in, without a window: the shared meshes loaded from the
// data folder into their material library, and a scene root. A run without a window stands on it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace scene {
class DummyCube;
class MaterialLibrary;
}  // namespace scene

class HeadlessScene {
public:
    // Loads the meshes from DataDir (the generated Data/ folder) by their full paths; the current
    // directory is not touched. Throws scene::LoadError naming a file.
    explicit HeadlessScene(const std::filesystem::path& DataDir);
    // The scene goes before the meshes it draws; the game built in it must already be gone.
    ~HeadlessScene();
    HeadlessScene(const HeadlessScene&) = delete;
    HeadlessScene& operator=(const HeadlessScene&) = delete;

    [[nodiscard]] scene::DummyCube& Root() { return *scene_; }
    [[nodiscard]] scene::MaterialLibrary& Meshes() { return *ml1_; }
    // The data folder as the game names it: a full path ending in "/".
    [[nodiscard]] const std::string& Data() const { return data_; }

private:
    std::unique_ptr<scene::MaterialLibrary> ml1_;
    std::unique_ptr<scene::DummyCube> scene_;
    std::string data_;
};
