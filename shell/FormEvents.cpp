// The main window's key and timer handlers, and what the window does after a step and for a new game.
#include "shell/Main.h"

#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "shell/layout/GroundClip.h"
#include "shell/SoundPlayer.h"
#include "shell/layout/StatusTexts.h"
#include "terrain/u_World.h"

void TmForm::FormKeyDown(SDL_Scancode Key) {
    if (Key == SDL_SCANCODE_ESCAPE) {
        terminated_ = true;
    } else if ((Key == SDL_SCANCODE_RETURN || Key == SDL_SCANCODE_KP_ENTER) && run_->Over() && !session_->Replaying()) {
        run_->NewGame();
        SetPaused(false);
    } else if (Key == SDL_SCANCODE_P || Key == SDL_SCANCODE_PAUSE) {
        TogglePause();
    } else if (Key == SDL_SCANCODE_F1) {
        ToggleKeys();
    } else if (Key == SDL_SCANCODE_TAB && paused_) {
        OpenSettings();
    }
}

void TmForm::InfoTimerTimer() {
    SDL_SetWindowTitle(window_->Handle(), FpsCaption(BaseCaption, Viewer->FramesPerSecond()).c_str());
    // Reset after the rate is read, so the next caption covers the time since this one.
    Viewer->ResetPerformanceMonitor();
}

void TmForm::StepTaken() {
    CueStep();
    // Taps and mouse motion count once, in the frame's first step.
    controls_->StepTaken();
}

void TmForm::UseHeroCamera() {
    scene::Camera& camera = *run_->Game().Hero->Camera;
    Viewer->Camera = &camera;
    FitCameraToView();
    Viewer->Buffer.FogStart = camera.DepthOfView - 200;
    Viewer->Buffer.FogEnd = camera.DepthOfView - 25;
    Viewer->Renderer().ClipBelow = GroundClip(*run_->Game().World->Map);
}

void TmForm::GameStarted() {
    UseHeroCamera();
    if (sound_) sound_->NewGame();
    cues_.NewGame();
    help_.End->Visible = false;
}
