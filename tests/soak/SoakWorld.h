// One game without a window, built as the shell builds it (LoadedGame), on fake controls.
#pragma once

#include "shell/session/LoadedGame.h"
#include "tests/creatures/FakeControls.h"

#include <filesystem>

namespace soak {

class SoakWorld {
public:
    // Loads the meshes from DataDir (the generated Data/ folder) by their paths and builds the
    // game from the game's random generator as it stands; the current directory is not touched.
    // Throws scene::LoadError naming a file.
    explicit SoakWorld(const std::filesystem::path& DataDir) : game_(DataDir, controls_) {}

    [[nodiscard]] TGame& Game() { return game_.Game(); }
    [[nodiscard]] const TGame& Game() const { return game_.Game(); }
    [[nodiscard]] scene::DummyCube& Scene() { return game_.Scene(); }
    [[nodiscard]] FakeControls& Controls() { return controls_; }

private:
    FakeControls controls_;  // before the game, which observes it
    LoadedGame game_;
};

}  // namespace soak
