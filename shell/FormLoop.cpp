// The main window's frame loop: events and timers, then as many fixed game steps as the frame's
// time holds, then the frame, drawn between the last two steps.
#include "shell/Main.h"

#include "shell/FrameTime.h"
#include "shell/FullScreenKey.h"
#include "shell/GameFrames.h"
#include "shell/GameStep.h"
#include "shell/SoundPlayer.h"
#include "shell/StopSignals.h"

namespace {

// While nobody can see the window the loop draws nothing and sleeps this long instead.
constexpr Uint32 HiddenSleepMs = 10;

}  // namespace

void TmForm::Run() {
    SDL_ShowWindow(window_->Handle());
    SDL_RaiseWindow(window_->Handle());
    frames_ = std::make_unique<GameFrames>(*Game);
    while (!terminated_) {
        Cadenser->Sleep();
        HandleEvents();
        if (StopRequested()) terminated_ = true;
        if (terminated_) break;
        RunTimers();
        frames_->Advance(*Game, CappedDeltaTime(Cadenser->Progress()), [this] {
            FixedGameStep(*Scene, *Game, *controls_);
            if (sound_) sound_->Step(*Game);
            // Taps and mouse motion count once, in the frame's first step.
            controls_->StepTaken();
        });
        // The game goes on while the window is minimised or hidden; only the drawing stops.
        if (window_->CanBeSeen()) {
            Render();
        } else {
            SDL_Delay(HiddenSleepMs);
        }
    }
    StoreWindowSize();
}

void TmForm::HandleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                terminated_ = true;
                break;
            case SDL_KEYDOWN:
                if (IsFullScreenKey(event.key.keysym)) {
                    if (event.key.repeat == 0) ToggleFullScreen();
                    break;
                }
                if (event.key.repeat == 0) controls_->NoteKeyPressed(event.key.keysym.scancode);
                FormKeyDown(event.key.keysym.scancode);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    FollowWindowSize();
                } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    FormClose();
                    terminated_ = true;
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Motion gathered across the change must not turn the view.
                    int dx = 0;
                    int dy = 0;
                    SDL_GetRelativeMouseState(&dx, &dy);
                    controls_->StepTaken();
                }
                break;
            default:
                PadCommandGiven(controls_->HandlePadEvent(event));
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
    FollowDrawableSize();
    {
        const DrawnBetweenSteps drawn = frames_->Drawn(*Game);
        Viewer->Render(*Scene);
    }
    overlay_->Draw(*Status.Panel1, clientWidth_, clientHeight_, pixelsWide_, pixelsHigh_);
    Viewer->Swap();
}
