// How the threat's cues look over the view: the hurt flash as red bands along the edge of its
// side (front the top, behind the bottom), darkest at the edge, full for half its time and then
// fading, and the
// sound captions as small panels at the middle of their edge with an arrow to the side. Widgets
// and rectangles only; the window's overlay pass draws them.
#pragma once

#include "platform/app/Widgets.h"
#include "shell/cues/ThreatCues.h"

#include <array>
#include <memory>
#include <vector>

inline constexpr app::Colour FlashColour{210, 0, 0};

struct CueBand {
    app::Rect Area;
    float Opacity = 0;
};

// The flash's bands over `view` (window pixels, the view under the bar).
[[nodiscard]] std::vector<CueBand> FlashBands(const ShownCue& flash, const app::Rect& view);

struct CuePanels {
    std::array<std::unique_ptr<app::Panel>, 4> Panels;  // by CueSide
    std::array<app::Label*, 4> Texts{};
};

inline constexpr int CaptionWidth = 190;  // the longest caption and its arrow, in both languages
inline constexpr int CaptionHeight = 22;

[[nodiscard]] CuePanels BuildCuePanels();

// The captions of `cues` in the language now in use, placed over `view`; a side with none is
// hidden.
void ShowCueCaptions(CuePanels& panels, const ThreatCues& cues, const app::Rect& view);
