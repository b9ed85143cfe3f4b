// The start screen's panel over the still world: the game's name, its goal, the main keys, the
// best time, the three choices and, when Controls.ini had a problem, its first line. Plain
// widgets, no window.
#pragma once

#include "platform/app/Widgets.h"
#include "shell/front/StartMenu.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class StartScreen {
public:
    StartScreen();

    // The texts in the current language and the best time.
    void Show(const std::optional<std::uint64_t>& bestSteps);
    // One line about the controls file, cut with "…" to what `width` (a text's painted width)
    // says fits.
    void ShowProblem(const std::string& line, const std::function<int(const std::string&)>& width);
    // Centred in the view of a client area `width` x `height` under a bar `barHeight` tall.
    void Layout(int width, int height, int barHeight);

    [[nodiscard]] const app::Panel& Panel() const { return *panel_; }
    // The area of a choice, for the highlight and the mouse, in window pixels.
    [[nodiscard]] app::Rect ChoiceArea(StartChoice choice) const;
    [[nodiscard]] std::optional<StartChoice> ChoiceAt(int x, int y) const;

private:
    std::unique_ptr<app::Panel> panel_;
    app::Label* title_ = nullptr;
    app::Label* goal_ = nullptr;
    app::Label* walk_ = nullptr;
    app::Label* keys_ = nullptr;
    app::Label* best_ = nullptr;
    std::array<app::Label*, StartChoiceCount> choices_{};
    app::Label* problem_ = nullptr;
};
