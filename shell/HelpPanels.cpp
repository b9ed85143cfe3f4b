/*
 * Builds the keys panel and the end line as hidden panels and writes their changing texts.
 * BuildHelpPanels comes first, since ShowKeysFor and ShowEnd write through the label pointers it
 * stores. Those two set only text and leave showing a panel to the caller. After ShowEnd the end
 * panel keeps its former width until FitEndLine gets the measured text, and LayoutHelp then
 * centres it by that width.
 */
#include "shell/HelpPanels.h"

#include "shell/PanelLook.h"
#include "shell/WorldText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int KeysWidth = 530;  // within the narrowest window, 547
// With six rows the footer starts at 36 + 6 * 16 + 8 = 140, which leaves it 22.
constexpr int KeysHeight = 162;
constexpr int Margin = 12;
constexpr int RowsTop = 36;
constexpr int RowHeight = 16;
constexpr int KeyColumn = 76;     // from a column's left to its descriptions
constexpr int SecondColumn = 268;
constexpr int EndHeight = 26;


// Every key the game answers, as the README lists them.
constexpr std::array<std::pair<const char*, const char*>, 11> KeyRows{{
    {"W, S, ↑, ↓", "вперёд, назад"},
    {"A, D, ←, →", "шаг влево, вправо"},
    {"Shift", "бег (тратит силу)"},
    {"Пробел", "прыжок"},
    {"Мышь", "осмотреться"},
    {"P, Pause", "пауза"},
    {"F1", "клавиши"},
    {"F11", "полный экран, Alt+Enter"},
    {"Enter", "новая игра после конца"},
    {"F2, F3", "динозавр выше, ниже"},
    {"Esc", "выход"},
}};

// A hidden panel placed by LayoutHelp.
std::unique_ptr<app::Panel> FloatingPanel(int width, int height) {
    auto panel = PlacedPanel(width, height);
    panel->Visible = false;
    return panel;
}

}  // namespace

HelpPanels BuildHelpPanels() {
    HelpPanels help;
    help.Keys = FloatingPanel(KeysWidth, KeysHeight);
    app::Panel& keys = *help.Keys;
    help.KeysTitle = &keys.AddLabel(Margin, 8, "Клавиши", PanelTitleFont());
    // Rounded up: 11 rows split into 6 and 5, so row 7 stands second in the right column, at top
    // 36 + 16 = 52.
    constexpr std::size_t perColumn = (KeyRows.size() + 1) / 2;  // the first column the longer
    for (std::size_t i = 0; i < KeyRows.size(); ++i) {
        const int left = i < perColumn ? Margin : SecondColumn;
        const int top = RowsTop + static_cast<int>(i % perColumn) * RowHeight;
        keys.AddLabel(left, top, KeyRows[i].first, PanelKeyFont());
        keys.AddLabel(left + KeyColumn, top, KeyRows[i].second, PanelTextFont());
    }
    help.KeysFooter = &keys.AddLabel(Margin, RowsTop + static_cast<int>(perColumn) * RowHeight + 8, "", PanelTextFont());

    help.End = FloatingPanel(KeysWidth, EndHeight);
    help.EndLine = &help.End->AddLabel(Margin, 6, "", PanelTextFont());
    return help;
}

// Sixty steps make a second and part seconds are dropped: 3905 steps are 65 seconds, "1:05".
// Minutes are not split into hours, so an hour reads "60:00".
std::string GameTimeText(std::uint64_t steps) {
    const std::uint64_t seconds = steps / 60;
    const std::uint64_t rest = seconds % 60;
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void ShowKeysFor(HelpPanels& help, bool paused, const std::optional<std::uint64_t>& bestSteps, std::uint32_t world) {
    help.KeysTitle->Text.Set(paused ? "Пауза.   " + WorldText(world) : std::string("Клавиши"));
    const std::string best = "Лучшее время: " + (bestSteps ? GameTimeText(*bestSteps) : std::string("пока нет"));
    help.KeysFooter->Text.Set(paused ? "P — продолжить.   " + best : std::string("F1 — скрыть."));
}

void ShowEnd(HelpPanels& help, std::uint64_t lastedSteps, std::uint64_t bestSteps, bool newBest, std::uint32_t world,
             bool replay) {
    std::string line = WorldText(world) + (replay ? ".   Запись.   Эта игра: " : ".   Enter — новая игра.   Эта игра: ") +
                       GameTimeText(lastedSteps) + ".";
    // A replay's line names no best time, so bestSteps and newBest do not matter then.
    if (!replay) line += newBest ? "   Это лучшее время!" : "   Лучшее время: " + GameTimeText(bestSteps) + ".";
    help.EndLine->Text.Set(std::move(line));
}

// A text 300 wide gives 324; one of 520 would give 544 and is held to 530.
void FitEndLine(HelpPanels& help, int textWidth) { help.End->Width = std::min(textWidth + 2 * Margin, KeysWidth); }

void LayoutHelp(HelpPanels& help, int width, int height, int barHeight) {
    const int view = height - barHeight;
    app::Rect keys{(width - KeysWidth) / 2, barHeight + (view - KeysHeight) / 2, KeysWidth, KeysHeight};
    help.Keys->Layout(keys);
    app::Rect end{(width - help.End->Width) / 2, barHeight + 8, help.End->Width, EndHeight};
    help.End->Layout(end);
}
