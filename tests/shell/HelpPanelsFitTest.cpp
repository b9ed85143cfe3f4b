// The keys panel and the end's line say what they should and fit the narrowest window in the fonts the game paints them in:
// no label runs into the next one in its row or out of its panel, and the panel fits the view.
#include "platform/app/TextPainter.h"
#include "shell/layout/ClientSize.h"
#include "shell/layout/HelpPanels.h"
#include "shell/layout/StatusBar.h"
#include "shell/cues/CueOverlay.h"
#include "tests/shell/InLanguage.h"
#include "tests/shell/PanelFit.h"

#include <gtest/gtest.h>


namespace {

using panelfit::Overflows;

// Fills the help panels with their widest texts, lays them out in the smallest window and measures
// them with the real text painter, once in each language. The end's line goes through a fixed
// order: its text is set, the painted width is handed to FitEndLine, and LayoutHelp then places
// the panel. A second test puts the sound captions on the same view and looks for overlaps. The
// last one pins the exact Russian wording and needs no painter.
class HelpPanelsFit : public testing::TestWithParam<Language> {};

TEST_P(HelpPanelsFit, TheKeysAndTheEndsLineFitTheSmallestWindow) {
    // Set before the panels are built, so their texts come in this language. It needs a name: an
    // unnamed temporary would end at once and put Russian back.
    const InLanguage language(GetParam());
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
        // The time shows as 999:59, and 4294967295 is the largest 32-bit unsigned number, ten
        // digits wide.
        ShowKeysFor(help, paused, 999 * 3600 + 59 * 60, 4294967295u);  // the widest best time and world
        EXPECT_EQ(Overflows(*help.Keys, painter), "") << (paused ? "paused" : "F1");
    }
    // Without a best time the footer has other words in place of the figures, so its width is
    // measured separately.
    ShowKeysFor(help, true, std::nullopt, 4294967295u);
    EXPECT_EQ(Overflows(*help.Keys, painter), "") << "no best yet";
    // Both flags change the wording and so the width; all four combinations are measured.
    for (const bool replay : {false, true}) {
        for (const bool newBest : {false, true}) {
            ShowEnd(help, 999 * 3600, 999 * 3600 + 59 * 60, newBest, 4294967295u, replay);
            // The width must be that of the text just set, since each pass of the loops changes
            // the line; the layout comes after it, so that it places the panel at its new size.
            FitEndLine(help, painter.Paint(help.EndLine->Font, help.EndLine->Text.Text()).Width);
            LayoutHelp(help, width, height, StatusBarHeight);
            EXPECT_EQ(Overflows(*help.End, painter), "");
        }
    }
    ShowReplayEnd(help, 4294967295u);
    FitEndLine(help, painter.Paint(help.EndLine->Font, help.EndLine->Text.Text()).Width);
    LayoutHelp(help, width, height, StatusBarHeight);
    EXPECT_EQ(Overflows(*help.End, painter), "") << "the replay's end";
    const app::Rect& end = help.End->Bounds();
    EXPECT_GE(end.Top, StatusBarHeight);
    EXPECT_LE(end.Left + end.Width, width);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning 0
// to 10 and one starting at 10 are apart.
bool Overlap(const app::Rect& a, const app::Rect& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height && b.Top < a.Top + a.Height;
}

TEST_P(HelpPanelsFit, TheSoundCaptionsFitTheSmallestViewApartFromEachOtherAndTheEndsLine) {
    const InLanguage language(GetParam());
    app::TextPainter painter;
    // The window without the status bar: the top moves down by its height and the height shrinks
    // by as much, so the bottom stays the window's.
    const app::Rect view{0, StatusBarHeight, MinClientSize.Width, MinClientSize.Height - StatusBarHeight};
    HelpPanels help = BuildHelpPanels();
    // The end's line is laid out first, with both times in it, because the captions are checked
    // against its final bounds.
    ShowEnd(help, 999 * 3600, 999 * 3600 + 59 * 60, false, 4294967295u);
    FitEndLine(help, painter.Paint(help.EndLine->Font, help.EndLine->Text.Text()).Width);
    LayoutHelp(help, view.Width, MinClientSize.Height, StatusBarHeight);
    CuePanels panels = BuildCuePanels();
    TSoundView hero;
    hero.Ear.Position = {0, 0, 0};
    // Looking along -Z puts -X on the left, +X on the right and +Z behind.
    hero.Ear.Forward = {0, 0, -1};
    for (const TSound sound : {TSound::DinoWalkStep, TSound::Roar}) {
        // New cues for each sound, so that captions of the steps do not linger into the roar's
        // turn.
        ThreatCues cues(true);
        const auto at = [&](glm::vec3 where) { return TSoundEvent{TSoundEvent::TKind::Play, sound, where, 1, false}; };
        // One sound ahead, left, right and behind, all in a single step, so that every caption
        // panel shows at once.
        cues.Step(hero, {at({0, 0, -500}), at({-500, 0, 0}), at({500, 0, 0}), at({0, 0, 500})});
        ShowCueCaptions(panels, cues, view);
        for (std::size_t i = 0; i < panels.Panels.size(); ++i) {
            const app::Panel& panel = *panels.Panels[i];
            // Overflows measures hidden labels too, so a caption that was never shown could
            // otherwise pass unnoticed.
            ASSERT_TRUE(panel.Visible);
            EXPECT_EQ(Overflows(panel, painter), "");
            const app::Rect& r = panel.Bounds();
            EXPECT_TRUE(r.Left >= view.Left && r.Top >= view.Top && r.Left + r.Width <= view.Left + view.Width &&
                        r.Top + r.Height <= view.Top + view.Height)
                << "\"" << panels.Texts[i]->Text.Text() << "\" leaves the view";
            EXPECT_FALSE(Overlap(r, help.End->Bounds())) << "\"" << panels.Texts[i]->Text.Text() << "\" over the end's line";
            // Starting at i + 1 compares each pair once and never a panel with itself.
            for (std::size_t j = i + 1; j < panels.Panels.size(); ++j) {
                EXPECT_FALSE(Overlap(r, panels.Panels[j]->Bounds()))
                    << "\"" << panels.Texts[i]->Text.Text() << "\" over \"" << panels.Texts[j]->Text.Text() << "\"";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HelpPanelsFit, testing::ValuesIn(BothLanguages),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(NameOf(info.param)); });

TEST(HelpPanels, TheTextsSayWhatToPressAndTheTimes) {
    HelpPanels help = BuildHelpPanels();
    // A time of 11241 is 3 * 3600 + 7 * 60 + 21 and shows as 3:07, the last 21 dropped; 3600 shows
    // as 1:00.
    ShowEnd(help, 3600, 11241, false, 5);
    EXPECT_EQ(help.EndLine->Text.Text(), "Мир 5.   Enter — новая игра.   Эта игра: 1:00.   Лучшее время: 3:07.");
    // A new best replaces the best time with a remark, and world 0 is still named.
    ShowEnd(help, 11241, 11241, true, 0);
    EXPECT_EQ(help.EndLine->Text.Text(), "Мир 0.   Enter — новая игра.   Эта игра: 3:07.   Это лучшее время!");
    // A replay's line drops both the Enter hint and the best time, though a best is passed in.
    ShowEnd(help, 11241, 3600, false, 5, true);
    EXPECT_EQ(help.EndLine->Text.Text(), "Мир 5.   Запись.   Эта игра: 3:07.");
    ShowKeysFor(help, true, 11241, 5);
    EXPECT_EQ(help.KeysTitle->Text.Text(), "Пауза.   Мир 5");
    EXPECT_EQ(help.KeysFooter->Text.Text(), "P — продолжить.   Лучшее время: 3:07");
    ShowKeysFor(help, true, std::nullopt, 5);
    EXPECT_EQ(help.KeysFooter->Text.Text(), "P — продолжить.   Лучшее время: пока нет");
    ShowReplayEnd(help, 5);
    EXPECT_EQ(help.EndLine->Text.Text(), "Мир 5.   Запись окончена.   Esc — выход.");
    ShowKeysFor(help, false, 11241, 5);
    // Out of a pause the title leaves out the world and the footer leaves out the best time,
    // though both are given.
    EXPECT_EQ(help.KeysTitle->Text.Text(), "Клавиши");
    for (const app::Label* name : help.KeyNames) {
        EXPECT_EQ(name->Text.Text().find("F2"), std::string::npos) << "the model-fitting aid is no player's key";
    }
    EXPECT_EQ(help.KeysFooter->Text.Text(), "F1 — скрыть.");
}

}  // namespace
