// What the window shows over the view besides the status bar: the keys (F1, and on the pause
// screen under "Пауза" with the best time) and, once the game is over, the line under the bar that
// says Enter starts a new game, with this game's time and the best. Plain widgets, no window.
#pragma once

#include "platform/app/Widgets.h"
#include "shell/text/Translate.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

inline constexpr std::size_t KeyRowCount = 10;

struct HelpPanels {
    std::unique_ptr<app::Panel> Keys;  // every key, in two columns
    std::array<app::Label*, KeyRowCount> KeyNames{};  // the keys, then what each does
    std::array<app::Label*, KeyRowCount> KeyUses{};
    app::Label* KeysTitle = nullptr;   // "Клавиши" or "Пауза"
    app::Label* KeysFooter = nullptr;  // how to leave the panel, and on the pause screen the best time
    std::unique_ptr<app::Panel> End;   // under the bar once the game is over
    app::Label* EndLine = nullptr;
    std::function<std::string()> EndSays;  // the line's text in the language now in use
    Language EndSaidIn = Language::Russian;
};

[[nodiscard]] HelpPanels BuildHelpPanels();

// Game time as minutes and seconds, "3:07"; steps of 1/60 s, the seconds truncated.
[[nodiscard]] std::string GameTimeText(std::uint64_t steps);
// "Лучшее время: …" with the best time, or that there is none yet; the pause and start screens show it.
[[nodiscard]] std::string BestTimeText(const std::optional<std::uint64_t>& bestSteps);

// The keys panel as F1 shows it over the running game, or as the pause screen shows it, with the
// name of the world (its seed) to give on; every text in the language now in use.
void ShowKeysFor(HelpPanels& help, bool paused, const std::optional<std::uint64_t>& bestSteps, std::uint32_t world);
// The end's line: the world, Enter for a new game, this game's time, the best (a new best says so).
// A replayed game's end says it is a recording and its time only: Enter starts nothing there, and
// the best time is the watcher's own.
void ShowEnd(HelpPanels& help, std::uint64_t lastedSteps, std::uint64_t bestSteps, bool newBest, std::uint32_t world,
             bool replay = false);

// The line once a replay has played its last step: the game stands still from there on.
void ShowReplayEnd(HelpPanels& help, std::uint32_t world);

// The end's line again when the language has changed since it was said (the settings screen);
// true when its text changed, so that it is fitted again.
bool SayEndAgain(HelpPanels& help);

// Fits the end's panel to its line, `textWidth` pixels as painted, so that it sits centred.
void FitEndLine(HelpPanels& help, int textWidth);

// Places the panels for a client area `width` x `height` under a bar `barHeight` tall: the keys
// centred in the view, the end's line centred just under the bar.
void LayoutHelp(HelpPanels& help, int width, int height, int barHeight);
