// The main window's frame, key and timer handlers, and the new game after the end.
#include "shell/Main.h"

#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "shell/session/GameRound.h"
#include "shell/GroundClip.h"
#include "shell/SoundPlayer.h"
#include "shell/StatusTexts.h"
#include "terrain/u_World.h"
#include "utils/Random.h"

void TmForm::FormKeyDown(SDL_Scancode Key) {
    if (Key == SDL_SCANCODE_ESCAPE) {
        terminated_ = true;
    } else if ((Key == SDL_SCANCODE_RETURN || Key == SDL_SCANCODE_KP_ENTER) && gameOver_ && !session_->Replaying()) {
        RestartGame();
        SetPaused(false);
    } else if (Key == SDL_SCANCODE_P || Key == SDL_SCANCODE_PAUSE) {
        TogglePause();
    } else if (Key == SDL_SCANCODE_F1) {
        ToggleKeys();
    }
}

void TmForm::InfoTimerTimer() {
    SDL_SetWindowTitle(window_->Handle(), FpsCaption(BaseCaption, Viewer->FramesPerSecond()).c_str());
    Viewer->ResetPerformanceMonitor();
}

void TmForm::ClockStep() {
    if (RoundStep(Clocks, *Game->Hero, Status, MinutesLived)) GameOver();
}

void TmForm::UseHeroCamera() {
    scene::Camera& camera = *Game->Hero->Camera;
    Viewer->Camera = &camera;
    FitCameraToView();
    Viewer->Buffer.FogStart = camera.DepthOfView - 200;
    Viewer->Buffer.FogEnd = camera.DepthOfView - 25;
    Viewer->Renderer().ClipBelow = GroundClip(*Game->World->Map);
}

void TmForm::RestartGame() {
    Randomize();
    NewSessionGame(*session_, *Game, Status, Clocks, MinutesLived);
    UseHeroCamera();
    if (sound_) sound_->NewGame();
    cues_.NewGame();
    gameOver_ = false;
    help_.End->Visible = false;
    // Nothing of the old world is drawn between the new one's steps.
    if (frames_) frames_->Restart(*Game);
}
