// One run of the game below the window: the game built on a session, the round's clocks, the
// frames and the status bar's values, the minutes lived and the end. The window, the replay's
// --check, the fixtures, the clock tests and tools/shot drive it, and the soak builds its game
// with it, so the rules of a frame, a step and a new game are written once, here.
#pragma once

#include "shell/layout/StatusBar.h"
#include "shell/session/GameFrames.h"
#include "shell/session/PlaySession.h"
#include "shell/session/StepTimer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class TGame;
class HeadlessScene;
namespace scene {
class DummyCube;
class MaterialLibrary;
class Node;
}  // namespace scene

// What the window (or a test) does at the run's moments; each does nothing unless overridden.
class RunWatcher {
public:
    virtual ~RunWatcher() = default;
    // After each game step, before the game's clocks.
    virtual void StepTaken() {}
    // The step whose status tick ended the game.
    virtual void GameOver() {}
    // After a step's status tick: the bar shows the stats from before the hero's Tick.
    virtual void Ticked() {}
    // A new game has been built (Enter after the end, or a replay's next game).
    virtual void GameStarted() {}
};

// Where a run builds its game: `scene` is advanced each step (the actors' animations), the game is
// built under `root` with the shared meshes of `meshes`, read from `data` (a full path ending in "/").
struct RunScene {
    scene::Node& Scene;
    scene::DummyCube& Root;
    scene::MaterialLibrary& Meshes;
    std::string Data;
};

class GameRun {
public:
    // The session's first game (its seed taken first), built where `where` says. Observes the
    // session and the scene, which must outlive the run. Throws what building throws.
    GameRun(PlaySession& session, const RunScene& where);
    // Without a window: the meshes from DataDir (the generated Data/ folder) under a scene of the
    // run's own. Throws scene::LoadError naming a file.
    GameRun(PlaySession& session, const std::filesystem::path& DataDir);
    // The game goes before the scene and the meshes it draws.
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Told of the run's moments; observed, nullptr for none.
    void Watch(RunWatcher* watcher) { watcher_ = watcher; }

    // One frame of `frameSeconds` (capped at MaxDeltaTime): as many steps as it holds with what
    // was carried. Paused, the frame's time is let go and no step runs, so none is owed on
    // resuming. `focused`: whether the window has the keyboard (a recording notes it). Returns
    // the steps taken.
    int Frame(double frameSeconds, bool paused = false, bool focused = true);
    // One step of the session (a replay's new games first), then the game's clocks. False once a
    // replay has ended: no step ran, and none will.
    bool Step(bool focused = true);
    // A new game: a new world from a new seed (or the session's: --seed, the replay's), the stats
    // and the minutes from the start, the game's clocks from its first step, the frames afresh.
    // When the new world cannot be built the exception leaves the old game as it was.
    void NewGame();

    [[nodiscard]] TGame& Game() { return *game_; }
    [[nodiscard]] const TGame& Game() const { return *game_; }
    [[nodiscard]] scene::Node& Scene() { return *scene_; }
    [[nodiscard]] StatusBar& Status() { return bar_; }
    [[nodiscard]] const StatusBar& Status() const { return bar_; }
    [[nodiscard]] std::int32_t Minutes() const { return minutes_; }
    // Game steps lived: from the start of the game to its end.
    [[nodiscard]] std::uint64_t Lasted() const { return clocks_.Steps; }
    [[nodiscard]] bool Over() const { return over_; }
    // A replay has played its last step.
    [[nodiscard]] bool Ended() const { return ended_; }
    // How far between the last two steps the frame is drawn: scene::Node::FrameBetween's t.
    [[nodiscard]] double Fraction() const { return frames_.Fraction(); }
    // The end state as one number (GameDigest).
    [[nodiscard]] std::uint64_t Digest() const;

private:
    GameRun(PlaySession& session, std::unique_ptr<HeadlessScene> own, const RunScene* where);
    // The session's next game on the game: its seed, its rules, the bar and the clocks.
    void StartGame();

    std::unique_ptr<HeadlessScene> own_;  // without a window: the meshes and the scene
    PlaySession* session_;
    scene::Node* scene_;
    std::unique_ptr<TGame> game_;
    GameFrames frames_;
    StatusBar bar_;
    RoundClocks clocks_;
    std::int32_t minutes_ = 0;
    bool over_ = false;
    bool ended_ = false;
    RunWatcher* watcher_ = nullptr;
};
