// One game without a window, built as the shell builds it (GameRun on a plain session), on fake
// controls.
#pragma once

#include "shell/session/GameRun.h"
#include "tests/creatures/FakeControls.h"

#include <filesystem>

namespace soak {

class SoakWorld {
public:
    // Loads the meshes from DataDir (the generated Data/ folder) by their paths and builds the
    // game from the game's random generator as it stands; the current directory is not touched.
    // Throws scene::LoadError naming a file.
    explicit SoakWorld(const std::filesystem::path& DataDir) : run_(session_, DataDir) {}

    [[nodiscard]] TGame& Game() { return run_.Game(); }
    [[nodiscard]] const TGame& Game() const { return run_.Game(); }
    [[nodiscard]] scene::Node& Scene() { return run_.Scene(); }
    [[nodiscard]] FakeControls& Controls() { return controls_; }
    // The run with its clocks and frames, as the window drives it.
    [[nodiscard]] GameRun& Run() { return run_; }

private:
    FakeControls controls_;  // before the game, which observes it
    PlaySession session_{controls_};
    GameRun run_;
};

}  // namespace soak
