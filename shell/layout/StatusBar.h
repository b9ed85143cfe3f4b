// The main window's status bar: Panel1 along the top with the four stats and their captions,
// Panel2 at its right with the minutes lived.
#pragma once

#include "platform/app/Widgets.h"

#include <cstdint>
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
    bool Over = false;  // ShowGameOver's message is up
};

// The bar as the window's layout has it: every value "0", Panel1 without a caption.
[[nodiscard]] StatusBar BuildStatusBar();
// The captions (and the end's message, when up) in the language now in use; a caption that did
// not change is not painted again.
void ShowCaptions(StatusBar& bar);

// The four stats in their labels, each truncated toward zero (StatText).
void ShowStats(StatusBar& bar, float Live, float Eat, float Water, float Power);
// The minutes lived in guiMT.
void ShowMinutes(StatusBar& bar, std::int32_t minutes);
// Over: the stats and their captions hidden and "ВЫ НЕ ВЫЖИЛИ!" in Panel1. Not over: the bar as a
// game shows it, stats and captions visible, Panel1 without a caption.
void ShowGameOver(StatusBar& bar, bool over);

// "ВЫ НЕ ВЫЖИЛИ!" in UTF-8 (or its translation), shown in Panel1 when the game is over.
[[nodiscard]] std::string GameOverText();
