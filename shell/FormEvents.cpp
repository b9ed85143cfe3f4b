// The main window's frame, key and timer handlers, and the new game after the end.
#include "shell/Main.h"

#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "shell/GameRound.h"
#include "shell/GroundClip.h"
#include "shell/SoundPlayer.h"
#include "shell/StatusTexts.h"
#include "terrain/u_World.h"
#include "utils/Random.h"

void TmForm::FormKeyDown(SDL_Scancode Key) {
    if (Key == SDL_SCANCODE_ESCAPE) {
        terminated_ = true;
    } else if ((Key == SDL_SCANCODE_RETURN || Key == SDL_SCANCODE_KP_ENTER) && gameOver_) {
        RestartGame();
    }
}

void TmForm::InfoTimerTimer() {
    SDL_SetWindowTitle(window_->Handle(), FpsCaption(BaseCaption, Viewer->FramesPerSecond()).c_str());
    Viewer->ResetPerformanceMonitor();
    if (StatusTick(*Game->Hero, Status, ProcTimer, SDL_GetTicks64())) gameOver_ = true;
}

void TmForm::ProcTimerTimer() {
    ++MinutesLived;
    ShowMinutes(Status, MinutesLived);
}

void TmForm::UseHeroCamera() {
    scene::Camera& camera = *Game->Hero->Camera;
    Viewer->Camera = &camera;
    camera.FocalLength = SetFOV(1, 45);
    Viewer->Buffer.FogStart = camera.DepthOfView - 200;
    Viewer->Buffer.FogEnd = camera.DepthOfView - 25;
    Viewer->Renderer().ClipBelow = GroundClip(*Game->World->Map);
}

void TmForm::RestartGame() {
    Randomize();
    NewGame(*Game, Status, ProcTimer, MinutesLived, SDL_GetTicks64());
    UseHeroCamera();
    if (sound_) sound_->NewGame();
    gameOver_ = false;
    // Nothing of the old world is drawn between the new one's steps.
    if (frames_) frames_ = std::make_unique<GameFrames>(*Game);
}
