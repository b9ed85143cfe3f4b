// The main window's size and full screen: the layout follows every change, and what the player
// chose is kept in Setup.ini.
#include "shell/Main.h"

#include "platform/scene/Camera.h"
#include "shell/files/IoError.h"
#include "shell/files/Setup.h"
#include "shell/layout/WindowLayout.h"

#include <algorithm>
#include <cstdio>
#include <exception>

// Setup.ini in the folder the game started in, which it never leaves. A failed save is said on
// stderr and the game goes on: losing a window setting is no reason to stop playing, and the old
// file stays whole.
void TmForm::SaveSettings() {
    try {
        SaveSetup();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Setup.ini was not saved: %s\n", e.what());
    }
}

void TmForm::FitCameraToView() {
    if (Viewer->Camera != nullptr) Viewer->Camera->FocalLength = SetFOV(1, 45);
}

void TmForm::FollowWindowSize() {
    clientWidth_ = window_->ClientWidth();
    clientHeight_ = window_->ClientHeight();
    pixelsWide_ = window_->DrawableWidth();
    pixelsHigh_ = window_->DrawableHeight();
    if (!window_->IsFullScreen()) {
        // Where no window manager holds the minimum (a bare X server), the game asks for it.
        if (clientWidth_ < MinClientSize.Width || clientHeight_ < MinClientSize.Height) {
            SDL_SetWindowSize(window_->Handle(), std::max(clientWidth_, MinClientSize.Width),
                              std::max(clientHeight_, MinClientSize.Height));
        } else {
            windowedSize_ = {clientWidth_, clientHeight_};
        }
    }
    // Before the run is built there is no bar to lay out, and no camera to fit.
    if (!run_) return;
    const ViewPlace view = LayOutWindow(run_->Status(), {clientWidth_, clientHeight_, pixelsWide_, pixelsHigh_});
    Viewer->Area = {view.X, view.Y, view.Width, view.Height};
    FitCameraToView();
}

void TmForm::FollowDrawableSize() {
    if (window_->DrawableWidth() != pixelsWide_ || window_->DrawableHeight() != pixelsHigh_) FollowWindowSize();
}

void TmForm::ToggleFullScreen() {
    const bool on = !window_->IsFullScreen();
    if (!window_->SetFullScreen(on)) {
        std::fprintf(stderr, "full screen could not be %s: %s\n", on ? "turned on" : "turned off", SDL_GetError());
        return;
    }
    FullScreen = on;
    SaveSettings();
    FollowWindowSize();
}

void TmForm::StoreWindowSize() {
    if (windowedSize_ == startSize_) return;
    ScreenWidth = windowedSize_.Width;
    ScreenHeight = windowedSize_.Height;
    SaveSettings();
}
