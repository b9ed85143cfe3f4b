// The main window's status bar: Panel1 along the top with the four stats and their captions,
// Panel2 at its right with the minutes lived.
#pragma once

#include "platform/app/Widgets.h"

#include <memory>

inline constexpr int StatusBarHeight = 33;  // Panel1; the 3-D view takes the client area below

struct StatusBar {
    std::unique_ptr<app::Panel> Panel1;  // owns the panel and labels below
    app::Label* Label1 = nullptr;        // "Здоровье:"
    app::Label* guiLive = nullptr;
    app::Label* Label3 = nullptr;  // "Еда:"
    app::Label* guiEat = nullptr;
    app::Label* Label5 = nullptr;  // "Вода:"
    app::Label* guiWater = nullptr;
    app::Panel* Panel2 = nullptr;
    app::Label* guiMT = nullptr;
    app::Label* Label2 = nullptr;  // "Прожито минут"
    app::Label* Label4 = nullptr;  // "Сила:"
    app::Label* guiPower = nullptr;
};

// The bar as the window's layout has it: every value "0", Panel1 without a caption.
[[nodiscard]] StatusBar BuildStatusBar();

// "ВЫ НЕ ВЫЖИЛИ!" in UTF-8, shown in Panel1 when the game is over.
[[nodiscard]] const std::string& GameOverText();
