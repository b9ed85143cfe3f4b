// The keys panel and the end's line say what they should and fit the narrowest window in the fonts the game paints them in:
// no label runs into the next one in its row or out of its panel, and the panel fits the view.
#include "platform/app/TextPainter.h"
#include "shell/ClientSize.h"
#include "shell/HelpPanels.h"
#include "shell/StatusBar.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

constexpr int EdgeGap = 4;  // kept between a text and its panel's bevel, or the next text

std::string Overflows(const app::Panel& panel, app::TextPainter& painter) {
    std::ostringstream found;
    for (const auto& label : panel.Labels()) {
        int limit = panel.Bounds().Width - EdgeGap;
        for (const auto& other : panel.Labels()) {
            if (other->Top == label->Top && other->Left > label->Left) limit = std::min(limit, other->Left - EdgeGap);
        }
        const int right = label->Left + painter.Paint(label->Font, label->Text.Text()).Width;
        if (right > limit) found << "\"" << label->Text.Text() << "\" ends at " << right << ", past " << limit << "\n";
    }
    return found.str();
}

TEST(HelpPanelsFit, TheKeysAndTheEndsLineFitTheSmallestWindow) {
    app::TextPainter painter;
    HelpPanels help = BuildHelpPanels();
    const int width = MinClientSize.Width;
    const int height = MinClientSize.Height;
    LayoutHelp(help, width, height, StatusBarHeight);
    const app::Rect& keys = help.Keys->Bounds();
    EXPECT_GE(keys.Left, 0);
    EXPECT_LE(keys.Left + keys.Width, width);
    EXPECT_GE(keys.Top, StatusBarHeight) << "over the status bar";
    EXPECT_LE(keys.Top + keys.Height, height);
    for (const bool paused : {false, true}) {
        ShowKeysFor(help, paused, 999 * 3600 + 59 * 60);  // the widest best time
        EXPECT_EQ(Overflows(*help.Keys, painter), "") << (paused ? "paused" : "F1");
    }
    ShowKeysFor(help, true, std::nullopt);
    EXPECT_EQ(Overflows(*help.Keys, painter), "") << "no best yet";
    for (const bool newBest : {false, true}) {
        ShowEnd(help, 999 * 3600, 999 * 3600 + 59 * 60, newBest);
        FitEndLine(help, painter.Paint(help.EndLine->Font, help.EndLine->Text.Text()).Width);
        LayoutHelp(help, width, height, StatusBarHeight);
        EXPECT_EQ(Overflows(*help.End, painter), "");
    }
    const app::Rect& end = help.End->Bounds();
    EXPECT_GE(end.Top, StatusBarHeight);
    EXPECT_LE(end.Left + end.Width, width);
}

TEST(HelpPanels, TheTextsSayWhatToPressAndTheTimes) {
    HelpPanels help = BuildHelpPanels();
    ShowEnd(help, 3600, 11241, false);
    EXPECT_EQ(help.EndLine->Text.Text(), "Enter — новая игра.   Эта игра: 1:00.   Лучшее время: 3:07.");
    ShowEnd(help, 11241, 11241, true);
    EXPECT_EQ(help.EndLine->Text.Text(), "Enter — новая игра.   Эта игра: 3:07.   Это лучшее время!");
    ShowKeysFor(help, true, 11241);
    EXPECT_EQ(help.KeysTitle->Text.Text(), "Пауза");
    EXPECT_EQ(help.KeysFooter->Text.Text(), "P — продолжить.   Лучшее время: 3:07");
    ShowKeysFor(help, true, std::nullopt);
    EXPECT_EQ(help.KeysFooter->Text.Text(), "P — продолжить.   Лучшее время: пока нет");
    ShowKeysFor(help, false, 11241);
    EXPECT_EQ(help.KeysTitle->Text.Text(), "Клавиши");
    EXPECT_EQ(help.KeysFooter->Text.Text(), "F1 — скрыть.");
}

}  // namespace
