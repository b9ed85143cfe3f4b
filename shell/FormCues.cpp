// The main window's cues of the dinosaur's threat over the view: the hurt flash and the sound
// captions (shell/cues/).
#include "shell/Main.h"

#include "shell/SoundPlayer.h"

void TmForm::CueStep() {
    if (!sound_) return;
    const TSoundView view = ViewOf(run_->Game());
    cues_.Step(view, sound_->Step(view));
}

void TmForm::DrawCues() {
    const app::Rect view{0, StatusBarHeight, clientWidth_, clientHeight_ - StatusBarHeight};
    if (const std::optional<ShownCue>& hurt = cues_.Hurt()) {
        for (const CueBand& band : FlashBands(*hurt, view)) {
            overlay_->Tint(band.Area, FlashColour, band.Opacity, clientWidth_, clientHeight_, pixelsWide_, pixelsHigh_);
        }
    }
    ShowCueCaptions(cuePanels_, cues_, view);
    for (const auto& panel : cuePanels_.Panels) {
        if (panel->Visible) overlay_->Draw(*panel, clientWidth_, clientHeight_, pixelsWide_, pixelsHigh_);
    }
}
