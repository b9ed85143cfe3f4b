// The pause screen's way into the settings: a small button in the keys panel's lower right
// corner, "Настройки — Tab", that the mouse clicks. Plain widgets, no window.
#pragma once

#include "platform/app/Widgets.h"

class PauseButton {
public:
    PauseButton();
    // Into the lower right corner of the pause screen's panel, where it is, in window pixels.
    void Layout(const app::Rect& pausePanel);
    [[nodiscard]] const app::Panel& Panel() const { return panel_; }
    [[nodiscard]] bool Holds(int x, int y) const;

private:
    app::Panel panel_;
};
