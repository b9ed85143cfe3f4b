// What the panels over the view share (the keys and pause panel, the end's line, the start and
// settings screens): their fonts, and a panel placed by its own layout rather than aligned.
#pragma once

#include "platform/app/Widgets.h"

#include <memory>

[[nodiscard]] inline app::FontStyle PanelTitleFont() {
    return {.Name = "Arial", .Height = 19, .Bold = true, .Color = app::clWindowText};
}
[[nodiscard]] inline app::FontStyle PanelTextFont(app::Colour colour = app::clWindowText) {
    return {.Name = "Arial", .Height = 13, .Bold = false, .Color = colour};
}
// A key's name, or a value the player sets.
[[nodiscard]] inline app::FontStyle PanelKeyFont() {
    return {.Name = "Arial", .Height = 13, .Bold = true, .Color = app::clMaroon};
}

// The panels' width, within the narrowest window (547), and the gap from their edge to a text.
inline constexpr int PanelWidth = 530;
inline constexpr int PanelMargin = 12;

// A `width` x `height` panel centred in the view below the bar of a `windowWidth` x
// `windowHeight` window.
[[nodiscard]] inline app::Rect CentredInView(int windowWidth, int windowHeight, int barHeight, int width, int height) {
    const int view = windowHeight - barHeight;
    return {(windowWidth - width) / 2, barHeight + (view - height) / 2, width, height};
}

// `width` x `height`, placed where its owner's layout puts it (Align::None).
[[nodiscard]] inline std::unique_ptr<app::Panel> PlacedPanel(int width, int height) {
    auto panel = std::make_unique<app::Panel>();
    panel->Align = app::Align::None;
    panel->Width = width;
    panel->Height = height;
    return panel;
}
