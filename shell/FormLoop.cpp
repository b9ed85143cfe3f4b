// The main window's frame loop: events and timers, then one step of the scene and the game,
// then the frame.
#include "shell/Main.h"

#include "platform/scene/SceneProgress.h"
#include "shell/FrameTime.h"
#include "shell/StopSignals.h"

namespace {

// While nobody can see the window the loop draws nothing and sleeps this long instead.
constexpr Uint32 HiddenSleepMs = 10;

}  // namespace

void TmForm::Run() {
    SDL_ShowWindow(window_->Handle());
    SDL_RaiseWindow(window_->Handle());
    while (!terminated_) {
        Cadenser->Sleep();
        HandleEvents();
        if (StopRequested()) terminated_ = true;
        if (terminated_) break;
        RunTimers();
        const double dt = CappedDeltaTime(Cadenser->Progress());
        scene::ProgressScene(*Scene, dt);
        CadenserProgress(dt);
        // The game goes on while the window is minimised or hidden; only the drawing stops.
        if (window_->CanBeSeen()) {
            Render();
        } else {
            SDL_Delay(HiddenSleepMs);
        }
    }
}

void TmForm::HandleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                terminated_ = true;
                break;
            case SDL_KEYDOWN:
                FormKeyDown(event.key.keysym.scancode);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    FormClose();
                    terminated_ = true;
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Motion gathered across the change must not turn the view.
                    int dx = 0;
                    int dy = 0;
                    SDL_GetRelativeMouseState(&dx, &dy);
                }
                break;
            default:
                break;
        }
    }
}

void TmForm::RunTimers() {
    const std::uint64_t now = SDL_GetTicks64();
    if (InfoTimer.Due(now)) InfoTimerTimer();
    if (ProcTimer.Due(now)) ProcTimerTimer();
}

void TmForm::Render() {
    Viewer->Render(*Scene);
    overlay_->Draw(*Status.Panel1, clientWidth_, clientHeight_);
    Viewer->Swap();
}
