/*
 * Builds the settings button, places it inside the pause panel and tests points against the place
 * last laid out.
 */
#include "shell/front/PauseButton.h"

#include "shell/text/Translate.h"

namespace {

constexpr int Width = 150;
constexpr int Height = 20;
constexpr int Margin = 8;

}  // namespace

PauseButton::PauseButton() {
    panel_.Align = app::Align::None;
    panel_.Width = Width;
    panel_.Height = Height;
    panel_.Font = {.Name = "Arial", .Height = 13, .Bold = true, .Color = app::clWindowText};
}

void PauseButton::Layout(const app::Rect& pausePanel) {
    panel_.Text.Set(Tr("Настройки — Tab"));
    app::Rect place{pausePanel.Left + pausePanel.Width - Width - Margin, pausePanel.Top + pausePanel.Height - Height - Margin,
                    Width, Height};
    panel_.Layout(place);
}

// The right and bottom edges are outside: a button 150 wide at Left 100 holds x from 100 to 249.
bool PauseButton::Holds(int x, int y) const {
    const app::Rect& r = panel_.Bounds();
    return x >= r.Left && x < r.Left + r.Width && y >= r.Top && y < r.Top + r.Height;
}
