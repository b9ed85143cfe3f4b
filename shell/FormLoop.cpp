// The main window's frame loop: events and the caption's timer, then, unless paused, as many fixed
// game steps as the frame's time holds, then the frame, drawn between the last two steps.
#include "shell/Main.h"

#include "platform/app/DisplayLoss.h"

#include "shell/input/FullScreenKey.h"
#include "shell/SoundPlayer.h"
#include "shell/StopSignals.h"

namespace {

// While nobody can see the window the loop draws nothing and sleeps this long instead.
constexpr Uint32 HiddenSleepMs = 10;
// The pause screen does not change; drawing it about 10 times a second is plenty, and a key
// still answers within a tenth of a second.
constexpr Uint32 PausedSleepMs = 100;
// The start and settings screens answer the mouse's pointing: drawn about 30 times a second.
constexpr Uint32 FrontSleepMs = 33;

}  // namespace

void TmForm::Run() {
    SDL_ShowWindow(window_->Handle());
    SDL_RaiseWindow(window_->Handle());
    if (Options.StartScreen && !session_->Replaying()) ShowStartScreen();
    // The X server gone: the recording still gets its end mark and a size the player gave the
    // window is kept, as after Esc; the status is 1.
    app::WhenDisplayLost([this] {
        FinishSession();
        StoreWindowSize();
    });
    // Let go however the loop ends (an error leaves it too): the hook must not outlive the form.
    struct Unhook {
        ~Unhook() { app::WhenDisplayLost({}); }
    } const unhook;
    while (!terminated_) {
        Cadenser->Sleep();
        HandleEvents();
        if (StopRequested()) terminated_ = true;
        if (terminated_) break;
        RunTimers();
        // Paused, the frame's time is let go: no step runs, and none is owed on resuming.
        // Nor on the start screen: the world waits there for its first step.
        run_->Frame(Cadenser->Progress(), paused_ || front_.Up(), controls_->Focused());
        // The game stays in a replay's end state until the player quits.
        if (run_->Ended()) FinishSession();
        // Unless paused, the game goes on while the window is minimised or hidden; only the
        // drawing stops.
        if (window_->CanBeSeen()) {
            Render();
            if (front_.Up()) {
                SDL_Delay(FrontSleepMs);
            } else if (paused_) {
                SDL_Delay(PausedSleepMs);
            }
        } else {
            SDL_Delay(HiddenSleepMs);
        }
    }
    FinishSession();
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
                // A held key repeats: P held down must not pause and resume over and over.
                if (event.key.repeat != 0) break;
                if (IsFullScreenKey(event.key.keysym)) {
                    ToggleFullScreen();
                    break;
                }
                if (FrontEvent(event)) break;
                controls_->NoteKeyPressed(event.key.keysym.scancode);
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
                    // Nothing runs behind the start screen that a pause could stop.
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && Options.AutoPause && !front_.Up()) {
                        SetPaused(true);
                    }
                } else if ((event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                            event.window.event == SDL_WINDOWEVENT_HIDDEN) &&
                           Options.AutoPause && !front_.Up()) {
                    SetPaused(true);
                }
                break;
            default:
                if (FrontEvent(event)) break;
                PadCommandGiven(controls_->HandlePadEvent(event));
                break;
        }
    }
}

void TmForm::RunTimers() {
    const std::uint64_t now = SDL_GetTicks64();
    if (InfoTimer.Due(now)) InfoTimerTimer();
}

void TmForm::Render() {
    FollowDrawableSize();
    Viewer->Render(*Scene, run_->Fraction());
    ShowCaptions(run_->Status());  // the language may have changed
    overlay_->Draw(*run_->Status().Panel1, clientWidth_, clientHeight_, pixelsWide_, pixelsHigh_);
    DrawCues();
    DrawHelp();
    DrawFront();
    Viewer->Swap();
}
