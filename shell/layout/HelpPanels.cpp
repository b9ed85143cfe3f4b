/*
 * Builds two hidden panels once and afterwards only changes their texts, widths and places;
 * showing them is left to the caller. The end's line is kept as a function that composes it, so
 * that it can be said anew after a change of language. Whenever that line changes, FitEndLine
 * needs its painted width first, and LayoutHelp comes after it because it centres the panel by the
 * new width.
 */
#include "shell/layout/HelpPanels.h"

#include "shell/layout/PanelLook.h"
#include "shell/layout/WorldText.h"
#include "shell/text/Translate.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int KeysWidth = PanelWidth;
constexpr int KeysHeight = 162;
constexpr int Margin = PanelMargin;
constexpr int RowsTop = 36;
constexpr int RowHeight = 16;
constexpr int KeyColumn = 76;     // from a column's left to its descriptions
constexpr int SecondColumn = 268;
constexpr int EndHeight = 26;

// The player's keys, as the README lists them (F2 and F3, the model-fitting aid, are left out);
// msgids of their translations.
constexpr std::array<std::pair<const char*, const char*>, KeyRowCount> KeyRows{{
    {"W, S, ↑, ↓", "вперёд, назад"},
    {"A, D, ←, →", "шаг влево, вправо"},
    {"Shift", "бег (тратит силу)"},
    {"Пробел", "прыжок"},
    {"Мышь", "осмотреться"},
    {"P, Pause", "пауза"},
    {"F1", "клавиши"},
    {"F11", "полный экран, Alt+Enter"},
    {"Enter", "новая игра после конца"},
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
    // Rounding up gives an odd row to the first column; the ten rows here split five and five.
    constexpr std::size_t perColumn = (KeyRows.size() + 1) / 2;  // the first column the longer
    for (std::size_t i = 0; i < KeyRows.size(); ++i) {
        const int left = i < perColumn ? Margin : SecondColumn;
        // Row 7 is the third of the second column: 36 + 2 * 16 = 68.
        const int top = RowsTop + static_cast<int>(i % perColumn) * RowHeight;
        // The untranslated msgids stand here only until ShowKeysFor replaces them.
        help.KeyNames[i] = &keys.AddLabel(left, top, KeyRows[i].first, PanelKeyFont());
        help.KeyUses[i] = &keys.AddLabel(left + KeyColumn, top, KeyRows[i].second, PanelTextFont());
    }
    // One row below the longer column and 8 pixels more, 36 + 5 * 16 + 8 = 124, inside the panel's
    // 162.
    help.KeysFooter = &keys.AddLabel(Margin, RowsTop + static_cast<int>(perColumn) * RowHeight + 8, "", PanelTextFont());

    help.End = FloatingPanel(KeysWidth, EndHeight);
    help.EndLine = &help.End->AddLabel(Margin, 6, "", PanelTextFont());
    return help;
}

// 11279 steps are 187 whole seconds, which is 3 minutes and 7 seconds, so a zero is put in:
// "3:07". Minutes are not folded into hours: 216000 steps give "60:00".
std::string GameTimeText(std::uint64_t steps) {
    const std::uint64_t seconds = steps / 60;
    const std::uint64_t rest = seconds % 60;
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

std::string BestTimeText(const std::optional<std::uint64_t>& bestSteps) {
    return bestSteps ? TrFormat("Лучшее время: {0}", {GameTimeText(*bestSteps)}) : std::string(Tr("Лучшее время: пока нет"));
}

// Every row is translated again on each call, since the language may have changed since the last
// one. The world and the best time appear only when paused.
void ShowKeysFor(HelpPanels& help, bool paused, const std::optional<std::uint64_t>& bestSteps, std::uint32_t world) {
    for (std::size_t i = 0; i < KeyRows.size(); ++i) {
        help.KeyNames[i]->Text.Set(Tr(KeyRows[i].first));
        help.KeyUses[i]->Text.Set(Tr(KeyRows[i].second));
    }
    help.KeysTitle->Text.Set(paused ? TrFormat("Пауза.   {0}", {WorldText(world)}) : std::string(Tr("Клавиши")));
    const std::string best = BestTimeText(bestSteps);
    help.KeysFooter->Text.Set(paused ? TrFormat("P — продолжить.   {0}", {best}) : std::string(Tr("F1 — скрыть.")));
}

namespace {

// Stores the composing function together with the language it is said in; SayEndAgain compares
// that language with the current one, so the line must not be set without going through here.
void Say(HelpPanels& help, std::function<std::string()> says) {
    help.EndSays = std::move(says);
    help.EndSaidIn = CurrentLanguage();
    help.EndLine->Text.Set(help.EndSays());
}

}  // namespace

void ShowEnd(HelpPanels& help, std::uint64_t lastedSteps, std::uint64_t bestSteps, bool newBest, std::uint32_t world,
             bool replay) {
    // Captured by value, because the function outlives this call and runs again when the language
    // changes.
    Say(help, [=] {
        const std::string lasted = GameTimeText(lastedSteps);
        std::string line = replay ? TrFormat("{0}.   Запись.   Эта игра: {1}.", {WorldText(world), lasted})
                                  : TrFormat("{0}.   Enter — новая игра.   Эта игра: {1}.", {WorldText(world), lasted});
        if (!replay) {
            // With a new best, bestSteps is not shown, as the line already has this game's time.
            line += newBest ? Tr("   Это лучшее время!") : TrFormat("   Лучшее время: {0}.", {GameTimeText(bestSteps)});
        }
        return line;
    });
}

void ShowReplayEnd(HelpPanels& help, std::uint32_t world) {
    Say(help, [=] { return TrFormat("{0}.   Запись окончена.   Esc — выход.", {WorldText(world)}); });
}

bool SayEndAgain(HelpPanels& help) {
    // An empty EndSays means that no end has been said yet, so there is nothing to translate.
    if (!help.EndSays || help.EndSaidIn == CurrentLanguage()) return false;
    Say(help, std::move(help.EndSays));
    return true;
}

void FitEndLine(HelpPanels& help, int textWidth) { help.End->Width = std::min(textWidth + 2 * Margin, KeysWidth); }

void LayoutHelp(HelpPanels& help, int width, int height, int barHeight) {
    app::Rect keys = CentredInView(width, height, barHeight, KeysWidth, KeysHeight);
    help.Keys->Layout(keys);
    // In a window 800 wide with a bar of 33, a panel of 424 starts at x 188, y 41.
    app::Rect end{(width - help.End->Width) / 2, barHeight + 8, help.End->Width, EndHeight};
    help.End->Layout(end);
}
