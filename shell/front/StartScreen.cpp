#include "shell/front/StartScreen.h"

#include "shell/layout/HelpPanels.h"
#include "shell/layout/PanelLook.h"
#include "shell/text/Translate.h"

namespace {

constexpr int PanelHeight = 180;
constexpr int Margin = PanelMargin;
constexpr int ChoicesTop = 126;
constexpr int ChoiceWidth = 168;
constexpr int ChoiceHeight = 22;
constexpr int ProblemTop = 156;

app::FontStyle NameFont() { return {.Name = "Arial", .Height = 24, .Bold = true, .Color = app::clWindowText}; }
app::FontStyle ChoiceFont() { return {.Name = "Arial", .Height = 15, .Bold = true, .Color = app::clWindowText}; }

const char* ChoiceText(StartChoice choice) {
    switch (choice) {
        case StartChoice::Play: return Tr("Играть — Enter");
        case StartChoice::Settings: return Tr("Настройки");
        case StartChoice::Quit: return Tr("Выход — Esc");
    }
    return "";
}

}  // namespace

StartScreen::StartScreen() : panel_(PlacedPanel(PanelWidth, PanelHeight)) {
    title_ = &panel_->AddLabel(Margin, 6, "Grallow", NameFont());
    goal_ = &panel_->AddLabel(Margin, 40, "", PanelTextFont());
    walk_ = &panel_->AddLabel(Margin, 62, "", PanelTextFont());
    keys_ = &panel_->AddLabel(Margin, 78, "", PanelTextFont());
    best_ = &panel_->AddLabel(Margin, 100, "", PanelTextFont());
    for (std::size_t i = 0; i < StartChoiceCount; ++i) {
        choices_[i] = &panel_->AddLabel(Margin + 4 + static_cast<int>(i) * ChoiceWidth, ChoicesTop + 3, "", ChoiceFont());
    }
    problem_ = &panel_->AddLabel(Margin, ProblemTop, "", PanelTextFont(app::clMaroon));
}

void StartScreen::Show(const std::optional<std::uint64_t>& bestSteps) {
    goal_->Text.Set(Tr("Выживите как можно дольше: пейте у ям, ешьте грибы, бегите от динозавра."));
    walk_->Text.Set(Tr("W A S D, стрелки — идти,   Shift — бег,   Пробел — прыжок,   мышь — обзор"));
    keys_->Text.Set(Tr("P — пауза,   F1 — все клавиши,   F11 — полный экран"));
    best_->Text.Set(BestTimeText(bestSteps));
    for (std::size_t i = 0; i < StartChoiceCount; ++i) choices_[i]->Text.Set(ChoiceText(static_cast<StartChoice>(i)));
}

void StartScreen::ShowProblem(const std::string& line, const std::function<int(const std::string&)>& width) {
    std::string shown = line;
    const int room = PanelWidth - 2 * Margin;
    if (!shown.empty() && width(shown) > room) {
        // Whole UTF-8 characters off the end until the line and its ellipsis fit.
        while (!shown.empty() && width(shown + "…") > room) {
            while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
            if (!shown.empty()) shown.pop_back();
        }
        shown += "…";
    }
    problem_->Text.Set(std::move(shown));
}

void StartScreen::Layout(int width, int height, int barHeight) {
    app::Rect place = CentredInView(width, height, barHeight, PanelWidth, PanelHeight);
    panel_->Layout(place);
}

app::Rect StartScreen::ChoiceArea(StartChoice choice) const {
    const app::Rect& r = panel_->Bounds();
    return {r.Left + Margin + static_cast<int>(choice) * ChoiceWidth, r.Top + ChoicesTop, ChoiceWidth - 8, ChoiceHeight};
}

std::optional<StartChoice> StartScreen::ChoiceAt(int x, int y) const {
    for (std::size_t i = 0; i < StartChoiceCount; ++i) {
        const app::Rect a = ChoiceArea(static_cast<StartChoice>(i));
        if (x >= a.Left && x < a.Left + a.Width && y >= a.Top && y < a.Top + a.Height) return static_cast<StartChoice>(i);
    }
    return std::nullopt;
}
