/*
 * Turns the cues kept by ThreatCues into rectangles, opacities and widget settings. FlashBands
 * computes the hurt flash afresh from its arguments and keeps nothing. BuildCuePanels makes the
 * hidden caption panels once, and ShowCueCaptions then fills and places, or hides, each one from
 * the caption slot of the same index. Both take the view rectangle on each call, so a resized
 * window is followed the next time they run.
 */
#include "shell/cues/CueOverlay.h"

#include "shell/text/Translate.h"

#include <algorithm>
#include <string>

namespace {

constexpr int Edge = 8;        // between a caption and the view's edge
constexpr int FrontTop = 40;   // under the end's line, which sits 8 to 34 below the bar
constexpr float Strongest = 0.75f;

app::FontStyle CaptionFont() { return {.Name = "Arial", .Height = 13, .Bold = true, .Color = app::clMaroon}; }

std::string CaptionText(const ShownCaption& caption) {
    const std::string what = Tr(caption.Sound == HeardSound::Roar ? "рёв динозавра" : "шаги динозавра");
    switch (caption.Cue.Side) {
        case CueSide::Front:
            return "↑ " + what;
        case CueSide::Left:
            return "← " + what;
        case CueSide::Right:
            return what + " →";
        case CueSide::Behind:
            // Leaves the switch for the return below, so the function has a result on every path.
            break;
    }
    return "↓ " + what;
}

}  // namespace

std::vector<CueBand> FlashBands(const ShownCue& flash, const app::Rect& view) {
    // Three bands, each a third of the flash's depth: a soft edge without a texture.
    const int depth = std::max(24, std::min(view.Width, view.Height) / 8);
    // A 1280 by 720 view gives a depth of 90 and bands of 30. With a shorter side under 192 the
    // minimum of 24 applies, and the bands are 8 each.
    const int band = depth / 3;
    // Full for the first half of its time, so that a glance catches it, then fading out.
    const float strength = Strongest * std::min(1.0f, 2.0f * flash.Left());
    std::vector<CueBand> bands;
    for (int i = 0; i < 3; ++i) {
        // Falls inward by thirds: 0.75, 0.5 and 0.25 at full strength. With 10 of 40 steps left,
        // strength is 0.75 * 0.5 = 0.375, so the outermost band has 0.375.
        const float opacity = strength * static_cast<float>(3 - i) / 3.0f;
        const int in = i * band;
        app::Rect area;
        switch (flash.Side) {
            case CueSide::Front:
                area = {view.Left, view.Top + in, view.Width, band};
                break;
            case CueSide::Behind:
                // The band's own size is subtracted too, since a Rect starts at its top left: the
                // first band then ends exactly on the view's bottom edge.
                area = {view.Left, view.Top + view.Height - in - band, view.Width, band};
                break;
            case CueSide::Left:
                area = {view.Left + in, view.Top, band, view.Height};
                break;
            case CueSide::Right:
                area = {view.Left + view.Width - in - band, view.Top, band, view.Height};
                break;
        }
        bands.push_back({area, opacity});
    }
    return bands;
}

CuePanels BuildCuePanels() {
    CuePanels panels;
    for (std::size_t i = 0; i < panels.Panels.size(); ++i) {
        auto panel = std::make_unique<app::Panel>();
        panel->Align = app::Align::None;
        panel->Width = CaptionWidth;
        panel->Height = CaptionHeight;
        panel->Visible = false;
        // Stays valid after the move below, which hands over the pointer and not the panel itself.
        panels.Texts[i] = &panel->AddLabel(8, 4, "", CaptionFont());
        panels.Panels[i] = std::move(panel);
    }
    return panels;
}

void ShowCueCaptions(CuePanels& panels, const ThreatCues& cues, const app::Rect& view) {
    for (std::size_t i = 0; i < panels.Panels.size(); ++i) {
        app::Panel& panel = *panels.Panels[i];
        const std::optional<ShownCaption>& caption = cues.Captions()[i];
        panel.Visible = caption.has_value();
        // A hidden panel keeps its old text and place; both are set again in the call that next
        // shows it.
        if (!caption) continue;
        panels.Texts[i]->Text.Set(CaptionText(*caption));
        // Half of the width left over: a view 1280 wide puts the caption (1280 - 190) / 2 = 545
        // from its left edge.
        const int middleLeft = view.Left + (view.Width - CaptionWidth) / 2;
        const int middleTop = view.Top + (view.Height - CaptionHeight) / 2;
        app::Rect place;
        switch (caption->Cue.Side) {
            case CueSide::Front:
                place = {middleLeft, view.Top + FrontTop, CaptionWidth, CaptionHeight};
                break;
            case CueSide::Behind:
                place = {middleLeft, view.Top + view.Height - Edge - CaptionHeight, CaptionWidth, CaptionHeight};
                break;
            case CueSide::Left:
                place = {view.Left + Edge, middleTop, CaptionWidth, CaptionHeight};
                break;
            case CueSide::Right:
                place = {view.Left + view.Width - Edge - CaptionWidth, middleTop, CaptionWidth, CaptionHeight};
                break;
        }
        panel.Layout(place);
    }
}
