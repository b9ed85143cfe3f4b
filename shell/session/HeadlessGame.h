// The game without a window, stepped by a session as the window steps it: the shared meshes from
// the data folder, the game under a scene root, the game's clocks on its steps (RoundStep, as the
// window runs them) and the new game after the end. `--replay FILE --check` plays with it; the
// tests and the fixture maker too.
#pragma once

#include "shell/session/LoadedGame.h"
#include "shell/session/PlaySession.h"
#include "shell/StatusBar.h"
#include "shell/session/StepTimer.h"

#include <cstdint>
#include <filesystem>
#include <memory>

class HeadlessGame {
public:
    // Loads the meshes from DataDir (the generated Data/ folder) and builds the first game of
    // `session`. Throws scene::LoadError naming a file.
    HeadlessGame(const std::filesystem::path& DataDir, PlaySession& session);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // One step of the session (SessionStep) and the game's clocks after it; false once a replay
    // has ended.
    bool Step(bool focused = true);
    // Enter after the end, as the window takes it: a new game of the session's next seed.
    void Restart();

    [[nodiscard]] TGame& Game() { return game_->Game(); }
    [[nodiscard]] const TGame& Game() const { return game_->Game(); }
    [[nodiscard]] std::int32_t Minutes() const { return minutes_; }
    [[nodiscard]] bool GameOver() const { return gameOver_; }
    [[nodiscard]] std::uint64_t Digest() const;

    // What SessionStep asks of its host.
    void NewGame();
    void Step(input::Controls& controls);

private:
    PlaySession* session_;
    std::unique_ptr<LoadedGame> game_;
    StatusBar bar_;
    RoundClocks clocks_;
    std::int32_t minutes_ = 0;
    bool gameOver_ = false;
};
