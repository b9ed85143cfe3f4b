// The start and settings screens fit the narrowest window in the fonts the game paints them in,
// in every language, with the widest texts they can show.
#include "shell/layout/ClientSize.h"
#include "shell/layout/StatusBar.h"
#include "shell/front/SettingsScreen.h"
#include "shell/front/StartScreen.h"
#include "tests/shell/InLanguage.h"
#include "tests/shell/PanelFit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using panelfit::Overflows;

void ExpectInTheView(const app::Rect& r, const char* what) {
    EXPECT_GE(r.Left, 0) << what;
    EXPECT_LE(r.Left + r.Width, MinClientSize.Width) << what;
    EXPECT_GE(r.Top, StatusBarHeight) << what << " over the status bar";
    EXPECT_LE(r.Top + r.Height, MinClientSize.Height) << what;
}

class FrontScreensFit : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override { language_ = std::make_unique<InLanguage>(GetParam()); }
    void TearDown() override { language_.reset(); }
    // English measured as English: the catalogue lacking a text would measure its Russian.
    void ExpectInTheLanguage(const std::string& shown, const char* russian) {
        if (GetParam() == Language::English) {
            EXPECT_NE(shown, russian) << "no English for " << russian;
        }
    }
    std::unique_ptr<InLanguage> language_;
    app::TextPainter painter_;
};

TEST_P(FrontScreensFit, TheStartScreen) {
    StartScreen start;
    start.Layout(MinClientSize.Width, MinClientSize.Height, StatusBarHeight);
    ExpectInTheView(start.Panel().Bounds(), "the start screen");
    using Best = std::optional<std::uint64_t>;
    for (const Best best : {Best{}, Best{999 * 3600 + 59 * 60}}) {
        start.Show(best);
        // A problem line longer than any is cut to the panel.
        start.ShowProblem(std::string(300, 'W'), [&](const std::string& text) {
            return painter_.Paint(start.Panel().Labels().back()->Font, text).Width;
        });
        EXPECT_EQ(Overflows(start.Panel(), painter_), "");
    }
    ExpectInTheLanguage(start.Panel().Labels()[1]->Text.Text(), "Выживите как можно дольше: пейте у ям, ешьте грибы, бегите от динозавра.");
    for (std::size_t i = 0; i < StartChoiceCount; ++i) {
        const app::Rect area = start.ChoiceArea(static_cast<StartChoice>(i));
        EXPECT_LE(area.Left + area.Width, start.Panel().Bounds().Left + start.Panel().Bounds().Width);
    }
}

TEST_P(FrontScreensFit, TheSettingsScreenWithItsWidestValues) {
    SettingsScreen screen;
    screen.Layout(MinClientSize.Width, MinClientSize.Height, StatusBarHeight);
    ExpectInTheView(screen.Panel().Bounds(), "the settings screen");
    SettingsValues values;
    values.MouseSensitivity = 0.123457f;  // six digits, as a file may give it
    values.Keys[static_cast<std::size_t>(Action::Right)] = {BoundKey{SDL_SCANCODE_KP_BACKSPACE, 0}};
    values.Language = GetParam();
    SettingsMenu menu(values);
    screen.Show(menu);
    EXPECT_EQ(Overflows(screen.Panel(), painter_), "");
    // Waiting for Sprint's key, then a refusal naming the longest action and key.
    for (int i = 0; i < 2; ++i) (void)menu.Command(MenuCommand::Up);
    (void)menu.Command(MenuCommand::Activate);
    (void)menu.KeyPressed({SDL_SCANCODE_KP_BACKSPACE, 0});
    ASSERT_FALSE(menu.Note().empty());
    ExpectInTheLanguage(SettingsMenu::Label(SettingsRow::MouseSensitivity), "Чувствительность мыши");
    screen.Show(menu);
    EXPECT_EQ(Overflows(screen.Panel(), painter_), "");
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, FrontScreensFit, ::testing::Values(Language::Russian, Language::English),
                         [](const auto& info) { return info.param == Language::Russian ? "Russian" : "English"; });

}  // namespace
