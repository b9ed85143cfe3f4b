// The main window's pause, its keys panel and the end's hint, and the best time kept between runs.
#include "shell/Main.h"

#include "shell/files/BestTime.h"
#include "shell/files/SettingsFolder.h"
#include "shell/SoundPlayer.h"

#include <cstdio>
#include <cstdlib>

namespace {

// How dark the paused view is drawn.
constexpr float PausedShade = 0.55f;

void Say(const std::string& text) {
    std::fprintf(stderr, "Grallow: %s\n", text.c_str());
    std::fflush(stderr);
}

}  // namespace

void TmForm::SetPaused(bool on) {
    if (on == paused_) return;
    paused_ = on;
    if (sound_) sound_->SetPaused(on);
    // The mouse is the player's again while the game waits.
    FreeMouse(on);
}

void TmForm::FreeMouse(bool free) {
    if (free) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_ShowCursor(SDL_ENABLE);
    } else {
        if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0) SDL_ShowCursor(SDL_DISABLE);
        // What the mouse and the keys did meanwhile is not played on resuming.
        int dx = 0;
        int dy = 0;
        SDL_GetRelativeMouseState(&dx, &dy);
        controls_->StepTaken();
    }
}

void TmForm::DrawHelp() {
    LayoutHelp(help_, clientWidth_, clientHeight_, StatusBarHeight);
    if (paused_) {
        overlay_->Shade({0, StatusBarHeight, clientWidth_, clientHeight_ - StatusBarHeight}, PausedShade, clientWidth_,
                        clientHeight_, pixelsWide_, pixelsHigh_);
    }
    help_.Keys->Visible = paused_ || showKeys_;
    if (help_.Keys->Visible) {
        ShowKeysFor(help_, paused_, bestSteps_, session_->WorldSeed());
        overlay_->Draw(*help_.Keys, clientWidth_, clientHeight_, pixelsWide_, pixelsHigh_);
    }
    if (help_.End->Visible && SayEndAgain(help_)) ShowEndLine();  // in another language
    // The end's line would lie under the keys panel in a small window; the panel says more.
    if (help_.End->Visible && !help_.Keys->Visible) {
        overlay_->Draw(*help_.End, clientWidth_, clientHeight_, pixelsWide_, pixelsHigh_);
    }
}

void TmForm::LoadBest() {
    const std::filesystem::path folder =
        BestTimeFolder(RunsInstalled(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::error_code error;
    bestFile_ = std::filesystem::absolute(folder / BestTimeFileName, error);
    if (error) {
        Say("the best time is not kept: " + error.message());
        bestFile_.clear();
        return;
    }
    BestTimeRead read = ReadBestTime(bestFile_);
    if (!read.Said.empty()) Say(read.Said);
    bestSteps_ = read.Steps;
    if (!read.MayWrite) bestFile_.clear();
}

void TmForm::GameOver() {
    const std::uint64_t lasted = run_->Lasted();
    // A replayed game is not the watcher's own: its time is shown, never kept.
    bool newBest = (!bestSteps_ || lasted > *bestSteps_) && !session_->Replaying();
    if (newBest) {
        bestSteps_ = lasted;
        if (!bestFile_.empty()) {
            // Another game may have kept a better time since this one read it: that one stays.
            const BestTimeKept kept = KeepBestTime(bestFile_, lasted);
            if (!kept.Said.empty()) Say(kept.Said);
            bestSteps_ = kept.Best;
            newBest = kept.NewBest;
        }
    }
    ShowEnd(help_, lasted, bestSteps_.value_or(lasted), newBest, session_->WorldSeed(), session_->Replaying());
    ShowEndLine();
}

void TmForm::ShowEndLine() {
    FitEndLine(help_, painter_->Paint(help_.EndLine->Font, help_.EndLine->Text.Text()).Width);
    help_.End->Visible = true;
}
