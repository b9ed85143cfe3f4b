// The main window: owns every platform component of the game (scene, viewer, frame driver,
// material library, timers), builds the game's run (shell/session/GameRun.h) at start-up and runs
// the frame loop: pause, the keys panel, the best time, sound and the window's size are its own.
#pragma once

#include "platform/app/Cadencer.h"
#include "platform/app/GlWindow.h"
#include "platform/app/TextPainter.h"
#include "platform/app/Timer.h"
#include "platform/render/OverlayPass.h"
#include "platform/render/Viewer.h"
#include "platform/scene/DummyCube.h"
#include "platform/scene/LensFlare.h"
#include "platform/scene/LightSource.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/SkyBox.h"
#include "shell/layout/ClientSize.h"
#include "shell/front/FrontScreens.h"
#include "shell/front/PauseButton.h"
#include "shell/input/PlayerOptions.h"
#include "shell/input/SdlControls.h"
#include "shell/session/GameRun.h"
#include "shell/session/PlaySession.h"
#include "shell/layout/HelpPanels.h"
#include "shell/cues/CueOverlay.h"
#include "shell/cues/ThreatCues.h"
#include "shell/layout/StatusBar.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class SoundPlayer;

class TmForm : private RunWatcher {
    // Declared first so that it goes last: the GL context must outlive everything drawn with it.
    std::unique_ptr<app::GlWindow> window_;

public:
    // The window (still hidden, 800 x 600, caption "kelmar") and its components as the layout
    // sets them. Throws std::runtime_error when no window or GL 3.3 context can be had.
    TmForm();
    // FormDestroy, then the window.
    ~TmForm();
    TmForm(const TmForm&) = delete;
    TmForm& operator=(const TmForm&) = delete;

    // Builds the game: settings, client size, data, game container, camera and fog. Any error
    // (IoError, scene::LoadError, ...) leaves it at once.
    void FormCreate();
    // Frees Viewer, then Scene, then Cadenser.
    void FormDestroy();
    // Shows the cursor again.
    void FormClose();
    // Esc asks the loop to end; Enter, once the game is over, starts a new one (GameRun::NewGame),
    // except in a replay, whose new games come from the recording; P and Pause pause and resume
    // (TogglePause); F1 shows and hides the keys; every other key is ignored.
    void FormKeyDown(SDL_Scancode Key);
    // Every 300 ms of the wall clock: the caption's frame rate.
    void InfoTimerTimer();
    // The one way in for pausing, whatever asks (a key, the focus, a gamepad): while paused no
    // game step runs, the sounds stand, the mouse is free and the dimmed view shows the keys.
    void TogglePause() { SetPaused(!paused_); }
    void SetPaused(bool on);
    [[nodiscard]] bool Paused() const { return paused_; }
    // The focal length for FOV degrees in the viewer's current size (FocalLengthForFOV).
    [[nodiscard]] float SetFOV(int Mode, float FOV) const;

    // Shows the window and runs the frame loop until Esc, closing the window or a quit request.
    void Run();
    // The player's options and --seed, --record, --replay for this window's games (before
    // FormCreate); a recording that cannot be read or written leaves as RecordingError.
    void OpenSession(const PlayerOptions& player, const SessionOptions& session);

    // Components, in the layout's order.
    std::unique_ptr<scene::DummyCube> Scene;
    std::unique_ptr<app::Cadencer> Cadenser;
    scene::DummyCube* GLroot3D = nullptr;
    scene::SkyBox* GLSkyBox1 = nullptr;
    std::unique_ptr<scene::MaterialLibrary> ML1;
    scene::LightSource* GLSun = nullptr;
    scene::LensFlare* GLSunFlare = nullptr;
    app::Timer InfoTimer;
    std::unique_ptr<render::Viewer> Viewer;
    std::string BaseCaption;
    PlayerOptions Options;  // the command line's switches before FormCreate, then with Controls.ini

private:
    void SetClientSize(int width, int height);
    // The status bar, the view, its field of view and (at the next frame) the offscreen frame
    // follow the window's size as it is now. A window below the minimum asks for the minimum.
    void FollowWindowSize();
    // The same when only the drawable changed (a move to a screen of another density sends no
    // size event): looked at before every frame.
    void FollowDrawableSize();
    // F11 and Alt+Enter: full screen on or off, stored in Setup.ini at once.
    void ToggleFullScreen();
    // At the end: a size the player gave the window (or its last size before full screen) goes
    // to Setup.ini; a window never resized leaves the file as it was.
    void StoreWindowSize();
    // The hero's 45-degree field of view in the view's current size.
    void FitCameraToView();
    // A gamepad's Start (pause or resume, as P) and Back (the keys, as F1).
    void PadCommandGiven(PadCommand command);
    // F1 and Back: show or hide the keys.
    void ToggleKeys() { showKeys_ = !showKeys_; }
    // The hero's camera in the viewer, with the 45-degree field of view and the fog it sets.
    void UseHeroCamera();
    void HandleEvents();
    void RunTimers();
    void Render();
    // The overlay over the drawn view: the dimmed pause screen, the keys, the end's hint.
    void DrawHelp();
    // After a game step: its sounds, and the cues they give (the hurt flash, the sound captions).
    void CueStep();
    // The hurt flash and the sound captions over the view.
    void DrawCues();
    // The best time from its file (a problem is said on stderr; the game plays on without it).
    void LoadBest();
    // The run's moments: after a step, the sounds it started and the controls' taps spent; the
    // end of a game, its time kept as the best when it is one and the hint that says so; a new
    // game, its camera, its sounds and no hint.
    void StepTaken() override;
    void GameOver() override;
    void GameStarted() override;
    // The line under the bar, fitted to the text it now holds, and shown.
    void ShowEndLine();

    // Options from Controls.ini, with the command line's switches over them (they can only turn
    // the gentle game on, and the auto-pause and the start screen off), handed to the controls.
    void UseControls();
    // Setup.ini saved; a failure is said on stderr and the game goes on.
    static void SaveSettings();

    // The start and settings screens (shell/FormFront.cpp): the start screen before the first
    // game, with the mouse free and no step running; the settings from it or from the pause.
    void ShowStartScreen();
    // The screens' share of an event; true when it was theirs.
    bool FrontEvent(const SDL_Event& event);
    void OpenSettings();
    // What the settings screen changed, applied at once and saved where it is kept.
    void ApplySettings(SettingsChange change);
    void DrawFront();
    // The mouse free with the cursor shown, or taken for the look with its motion meanwhile dropped.
    void FreeMouse(bool free);
    FrontScreens front_;
    PauseButton pauseButton_;
    PlayerOptions fileOptions_;  // as Controls.ini has them, without the command line's switches
    std::string controlsProblem_;  // the first problem found in Controls.ini

    std::unique_ptr<SdlControls> controls_;
    // The seed, the recording or the replay around the steps; plain play unless OpenSession.
    std::unique_ptr<PlaySession> session_ = std::make_unique<PlaySession>(*controls_);
    // A record or replay session's end: the end state on stdout, the recording's end mark.
    void FinishSession();
    bool sessionDone_ = false;  // the replay has ended or the session has been finished
    std::unique_ptr<app::TextPainter> painter_;
    std::unique_ptr<render::OverlayPass> overlay_;
    std::unique_ptr<SoundPlayer> sound_;  // made last by FormCreate
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int pixelsWide_ = 0;  // the drawable, larger than the client area on a high-density screen
    int pixelsHigh_ = 0;
    ClientSize startSize_;     // the window's size from Setup.ini, as kept within its bounds
    ClientSize windowedSize_;  // the last size seen out of full screen
    bool terminated_ = false;
    // The game, its clocks, frames and status bar, built by FormCreate under GLroot3D.
    std::unique_ptr<GameRun> run_;
    bool paused_ = false;
    bool showKeys_ = false;  // F1
    HelpPanels help_ = BuildHelpPanels();
    ThreatCues cues_;
    CuePanels cuePanels_ = BuildCuePanels();
    std::filesystem::path bestFile_;  // where the best time is kept; empty: not kept
    std::optional<std::uint64_t> bestSteps_;
};

// The program-wide objects of the game; the game and its minutes lived are the window's run's.
extern std::string ExePath;  // the executable's folder with a trailing "/"
