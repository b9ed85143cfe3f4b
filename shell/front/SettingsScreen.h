// The settings screen's panel: the settings in the first column, each action's keys in the
// second, the row the player is on, and under them what to press or why a key was refused.
// Plain widgets, no window.
#pragma once

#include "platform/app/Widgets.h"
#include "shell/front/MenuCommand.h"
#include "shell/front/SettingsMenu.h"
#include "shell/layout/PanelLook.h"

#include <array>
#include <memory>
#include <optional>

class SettingsScreen {
public:
    SettingsScreen();

    void Show(const SettingsMenu& menu);
    // Centred in the view of a client area `width` x `height` under a bar `barHeight` tall.
    void Layout(int width, int height, int barHeight);

    [[nodiscard]] const app::Panel& Panel() const { return *panel_; }
    // A row's area, for the highlight and the mouse, in window pixels.
    [[nodiscard]] app::Rect RowArea(SettingsRow row) const;
    [[nodiscard]] std::optional<SettingsRow> RowAt(int x, int y) const;
    // What a click at (x, y) on `row` asks: on a value that steps, its left arrow steps down and
    // the rest of the row up; elsewhere the row is activated.
    [[nodiscard]] static MenuCommand ClickCommand(const app::Rect& row, SettingsRow which, int x);

private:
    std::unique_ptr<app::Panel> panel_;
    app::Label* title_ = nullptr;
    std::array<app::Label*, SettingsRowCount> labels_{};
    std::array<app::Label*, SettingsRowCount> values_{};
    app::Label* hint_ = nullptr;  // what to press
    app::Label* note_ = nullptr;  // why a key was refused
};

// The screen's size, the same at every window size: it fits the narrowest window, 547 x 240.
inline constexpr int SettingsPanelWidth = PanelWidth;
inline constexpr int SettingsPanelHeight = 204;
