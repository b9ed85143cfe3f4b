// The smallest client width keeps every label of the status bar clear of the next one and of the
// minutes panel, with the widest values the game shows, in the fonts the game paints them in.
#include "platform/app/TextPainter.h"
#include "shell/layout/ClientSize.h"
#include "shell/layout/StatusBar.h"
#include "tests/shell/InLanguage.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A gap kept between the last stat and the minutes panel's bevel.
constexpr int PanelGap = 8;

// What overlaps at client width `width`, one line each; empty when nothing does.
std::string Overlaps(int width, app::TextPainter& painter) {
    StatusBar bar = BuildStatusBar();
    // The widest texts: stats of three digits (water can pass 100), minutes of four.
    for (app::Label* value : {bar.guiLive, bar.guiEat, bar.guiWater, bar.guiPower}) value->Text.Set("100");
    bar.guiMT->Text.Set("9999");
    app::Rect client{0, 0, width, MinClientSize.Height};
    bar.Panel1->Layout(client);
    const app::Rect& p1 = bar.Panel1->Bounds();
    const app::Rect& p2 = bar.Panel2->Bounds();
    const auto textWidth = [&](const app::FontStyle& font, const std::string& text) {
        return painter.Paint(font, text).Width;
    };
    std::ostringstream found;
    const auto check = [&](const app::Label& label, int limit, const char* what) {
        const int right = label.Left + textWidth(label.Font, label.Text.Text());
        if (right > limit) found << "\"" << label.Text.Text() << "\" ends at " << right << ", past " << what << " at " << limit << "\n";
    };

    // The stats row: each label before the next, the last before the minutes panel.
    const std::vector<app::Label*> row{bar.Label1, bar.guiLive, bar.Label3, bar.guiEat,
                                       bar.Label5, bar.guiWater, bar.Label4, bar.guiPower};
    for (std::size_t i = 0; i + 1 < row.size(); ++i) check(*row[i], row[i + 1]->Left, "the next label");
    check(*row.back(), p2.Left - p1.Left - PanelGap, "the minutes panel");
    // The minutes panel's own labels, inside it.
    check(*bar.Label2, bar.guiMT->Left, "the minutes");
    check(*bar.guiMT, p2.Width, "the panel's edge");
    // The end's message, centred in Panel1 as it is drawn, clear of the minutes panel.
    const int message = textWidth(bar.Panel1->Font, GameOverText());
    const int messageRight = p1.Left + (p1.Width - message) / 2 + message;
    if (messageRight > p2.Left - PanelGap) {
        found << "\"" << GameOverText() << "\" ends at " << messageRight << ", past the minutes panel at " << p2.Left - PanelGap << "\n";
    }
    return found.str();
}

TEST(StatusBarFit, TheMinimumWidthIsTheSmallestAtWhichNoLabelOverlaps) {
    app::TextPainter painter;
    EXPECT_EQ(Overlaps(MinClientSize.Width, painter), "") << "at the minimum width " << MinClientSize.Width;
    EXPECT_NE(Overlaps(MinClientSize.Width - 1, painter), "") << "a narrower minimum would do";
    EXPECT_EQ(Overlaps(800, painter), "") << "at the default width";
}

TEST(StatusBarFit, TheEnglishCaptionsFitTheSameWindows) {
    const InLanguage english(Language::English);
    app::TextPainter painter;
    EXPECT_EQ(Overlaps(MinClientSize.Width, painter), "") << "at the minimum width " << MinClientSize.Width;
    EXPECT_EQ(Overlaps(800, painter), "") << "at the default width";
}

}  // namespace
