// The game's scene as the main window builds it, without the window: material library, sky box,
// sun with its flare, the game (world, hero, dinosaur and food) and the viewer's settings.
// Shared by the screenshot tool and the render benchmark.
#pragma once

#include "platform/input/Controls.h"
#include "platform/render/Viewer.h"
#include "platform/scene/DummyCube.h"
#include "platform/scene/LensFlare.h"
#include "platform/scene/LightSource.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/SkyBox.h"
#include "shell/session/GameRun.h"
#include "shell/session/PlaySession.h"

#include <filesystem>
#include <memory>

class TDino;
class TGame;
class THero;
class TMap;
class TWorld;

namespace shot {

// Keys never down, the mouse never moved.
class StillControls : public input::Controls {
public:
    [[nodiscard]] bool IsHeld(input::Action) const override { return false; }
    [[nodiscard]] bool IsKeyDown(input::Key) const override { return false; }
    void CursorPos(std::array<float, 2>& Delta) override { Delta = {0.0f, 0.0f}; }
};

// The viewer below the 33-pixel status bar of an 800 x 600 window.
inline constexpr int kViewWidth = 800;
inline constexpr int kViewHeight = 567;
inline constexpr int kWindowHeight = 600;

class GameView {
public:
    // Seeds the game's generator, loads the meshes from `dataDir` and the sky images from its
    // Sky4/ folder, hangs the main window's sky box, sun and root under the scene, and builds the
    // game as TGame does, the dinosaur from dataDir's dino/ folder. Throws scene::LoadError
    // naming a file that failed.
    GameView(std::uint32_t seed, const std::filesystem::path& dataDir);
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // Stands the hero at (x, z) on its tile's height, turned and pitched, and moves the visible
    // chunks with it.
    void PlaceHero(float x, float z, float heading, float pitch);
    // Stands the hero `distance` away from the dinosaur, so that `heading` looks straight at it.
    void PlaceHeroFacingDino(float distance, float heading, float pitch);
    // Moves every actor's animation on by `seconds`; nothing walks or turns.
    void Animate(double seconds);
    // Plays the game for `seconds` in fixed steps with their clocks, as the window does, with the
    // keys up: the dinosaur hunts and bites, the hero stands.
    void Play(double seconds);
    // The hero's camera with the 45-degree focal length, fog and ambient of the game's viewer.
    void SetUp(render::Viewer& viewer) const;

    // The sky box drawn or not (without it the background colour shows where nothing is drawn).
    void ShowSky(bool shown);

    [[nodiscard]] const scene::Node& Root() const { return scene_; }
    [[nodiscard]] THero& Hero() const { return *hero_; }
    [[nodiscard]] TDino& Dino() const;
    [[nodiscard]] TMap& Map() const;

private:
    StillControls controls_;
    PlaySession session_{controls_};
    scene::MaterialLibrary ml1_;
    scene::DummyCube scene_;
    std::unique_ptr<GameRun> run_;
    TGame* game_ = nullptr;
    TWorld* world_ = nullptr;
    THero* hero_ = nullptr;
    scene::Node* sky_ = nullptr;
};

}  // namespace shot
