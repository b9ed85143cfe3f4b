// The start and settings screens' menus without a window: moving, stepping, flipping, and a new
// key for an action, refused when the game or another action holds it.
#include "shell/front/SettingsMenu.h"
#include "shell/front/SettingsScreen.h"
#include "shell/front/StartMenu.h"

#include <gtest/gtest.h>

namespace {

// Drives the start and settings menus by commands alone and checks both what a command returns and
// what the menu then holds. In the settings tests GoTo walks the focus to a row, a command changes
// it, and the returned SettingsChange must match the new Values. Activating a key row opens a
// second mode: the menu waits, and KeyPressed decides until a key is taken or Esc gives up. The
// last test turns to the laid-out screen, mapping points to rows and clicks to the same commands.
std::vector<BoundKey> KeysOf(const SettingsMenu& menu, Action action) {
    return menu.Values().Keys[static_cast<std::size_t>(action)];
}

// Presses Down at most SettingsRowCount times, a full round from any row, so a row that cannot be
// reached ends in a failure and not an endless loop. The ASSERT leaves only this helper; the
// calling test goes on after it.
void GoTo(SettingsMenu& menu, SettingsRow row) {
    for (std::size_t i = 0; i < SettingsRowCount && menu.Focus() != row; ++i) menu.Command(MenuCommand::Down);
    ASSERT_EQ(menu.Focus(), row);
}

TEST(StartMenu, PlayIsFirstAndTheChoicesGoRound) {
    StartMenu menu;
    EXPECT_EQ(menu.Command(MenuCommand::Activate), StartChoice::Play);
    EXPECT_EQ(menu.Command(MenuCommand::Right), std::nullopt);
    EXPECT_EQ(menu.Command(MenuCommand::Activate), StartChoice::Settings);
    // From Settings the first Down reaches Quit and the second wraps to Play; the Up below wraps
    // back to Quit.
    EXPECT_EQ(menu.Command(MenuCommand::Down), std::nullopt);
    EXPECT_EQ(menu.Command(MenuCommand::Down), std::nullopt);
    EXPECT_EQ(menu.Focus(), StartChoice::Play);
    EXPECT_EQ(menu.Command(MenuCommand::Up), std::nullopt);
    EXPECT_EQ(menu.Focus(), StartChoice::Quit);
    // A fresh menu has its focus on Play, so Quit here comes from Back itself and not from the
    // focused choice.
    EXPECT_EQ(StartMenu().Command(MenuCommand::Back), StartChoice::Quit);
}

TEST(SettingsMenu, ValuesStepWithinTheirBoundsAndSayWhatChanged) {
    // The focus starts on the music volume, so the first Right takes 9 to 10 without any move; one
    // Down then reaches the sound volume.
    SettingsMenu menu({.MusicVolume = 9, .SoundVolume = 0});
    EXPECT_EQ(menu.Command(MenuCommand::Right), SettingsChange::Volumes);
    EXPECT_EQ(menu.Values().MusicVolume, 10);
    EXPECT_EQ(menu.Command(MenuCommand::Right), SettingsChange::None) << "10 is the loudest";
    menu.Command(MenuCommand::Down);
    EXPECT_EQ(menu.Command(MenuCommand::Left), SettingsChange::None) << "0 is silence";
    EXPECT_EQ(menu.Command(MenuCommand::Right), SettingsChange::Volumes);
    EXPECT_EQ(menu.Values().SoundVolume, 1);

    GoTo(menu, SettingsRow::MouseSensitivity);
    EXPECT_EQ(menu.Command(MenuCommand::Right), SettingsChange::Controls);
    // The steps checked here, 0.25, 1.25 and 10, are exact in binary, so floats can be compared
    // with plain equality.
    EXPECT_EQ(menu.Values().MouseSensitivity, 1.25f);
    EXPECT_EQ(NextSensitivity(0.05f, 1), 0.25f) << "a value from the file steps to its neighbour";
    // A value beyond the steps comes back to the nearest end: 20 stepped down gives 10, and 10
    // stepped up stays 10.
    EXPECT_EQ(NextSensitivity(20, -1), 10.0f);
    EXPECT_EQ(NextSensitivity(10, 1), 10.0f);

    GoTo(menu, SettingsRow::FullScreen);
    EXPECT_EQ(menu.Command(MenuCommand::Activate), SettingsChange::FullScreen);
    EXPECT_TRUE(menu.Values().FullScreen);
    GoTo(menu, SettingsRow::Gentle);
    EXPECT_EQ(menu.Command(MenuCommand::Left), SettingsChange::Controls) << "a flag steps to the other";
    EXPECT_TRUE(menu.Values().Gentle);
    GoTo(menu, SettingsRow::SoundCaptions);
    EXPECT_EQ(menu.Value(SettingsRow::SoundCaptions), "нет") << "off unless asked for";
    EXPECT_EQ(menu.Command(MenuCommand::Activate), SettingsChange::Controls);
    EXPECT_TRUE(menu.Values().SoundCaptions);
    GoTo(menu, SettingsRow::Language);
    // The language reports a change of its own, not Controls, although it is stepped like the
    // other rows.
    EXPECT_EQ(menu.Command(MenuCommand::Activate), SettingsChange::Language);
    EXPECT_EQ(menu.Values().Language, Language::English);
    EXPECT_EQ(menu.Value(SettingsRow::Language), "English");
    GoTo(menu, SettingsRow::Done);
    EXPECT_EQ(menu.Command(MenuCommand::Activate), SettingsChange::Leave);
    EXPECT_EQ(menu.Command(MenuCommand::Back), SettingsChange::Leave);
}

TEST(SettingsMenu, TheRowsGoRoundThroughBothColumns) {
    SettingsMenu menu({});
    // Up from the first row wraps to Jump, the last one. Done closes the first column, so Down
    // from it enters the second at Forward.
    menu.Command(MenuCommand::Up);
    EXPECT_EQ(menu.Focus(), SettingsRow::Jump);
    GoTo(menu, SettingsRow::Done);
    menu.Command(MenuCommand::Down);
    EXPECT_EQ(menu.Focus(), SettingsRow::Forward);
}

TEST(SettingsMenu, ANewKeyReplacesTheActionsKeysAndATakenOneIsRefusedOnTheSpot) {
    SettingsMenu menu({});
    GoTo(menu, SettingsRow::Jump);
    // Activate only starts the wait; no key has changed yet, hence None.
    EXPECT_EQ(menu.Command(MenuCommand::Activate), SettingsChange::None);
    ASSERT_TRUE(menu.AwaitingKey());
    EXPECT_EQ(menu.Command(MenuCommand::Down), SettingsChange::None) << "nothing moves while a key is awaited";
    EXPECT_EQ(menu.Focus(), SettingsRow::Jump);

    struct Case {
        const char* name;
        // The key's place on the board, then the character it types, 0 when it types none.
        PressedKey key;
        const char* said;
    };
    // A key can clash by place or by letter: Up is itself bound to Forward, while the key at Z's
    // place is refused because it types 'w', as on a French layout. The note names the key by its
    // place, so it says Z.
    const Case refused[] = {
        {"a place another action holds", {SDL_SCANCODE_UP, 0}, "Up уже занята действием «Вперёд»."},
        {"a key typing a letter another action holds", {SDL_SCANCODE_Z, 'w'}, "Z уже занята действием «Вперёд»."},
        {"the pause key", {SDL_SCANCODE_P, 'p'}, "P — клавиша самой игры; выберите другую."},
        {"full screen", {SDL_SCANCODE_F11, 0}, "F11 — клавиша самой игры; выберите другую."},
    };
    // No Activate stands between the cases: a refusal leaves the menu waiting, so the next key
    // goes straight in. Jump must still hold Space after each.
    for (const Case& c : refused) {
        EXPECT_EQ(menu.KeyPressed(c.key), SettingsChange::None) << c.name;
        EXPECT_TRUE(menu.AwaitingKey()) << c.name;
        EXPECT_EQ(menu.Note(), c.said) << c.name;
        EXPECT_EQ(KeysOf(menu, Action::Jump), (std::vector{BoundKey{SDL_SCANCODE_SPACE, 0}})) << c.name;
    }
    // The action's own key, and a free one, are taken.
    EXPECT_EQ(menu.KeyPressed({SDL_SCANCODE_J, 'j'}), SettingsChange::Controls);
    EXPECT_FALSE(menu.AwaitingKey());
    // Taking a key also clears the note left by the last refusal.
    EXPECT_EQ(menu.Note(), "");
    // The key is stored by place alone: the 'j' it typed is dropped and the character is 0. Space
    // is gone, as the new key replaces the whole list.
    EXPECT_EQ(KeysOf(menu, Action::Jump), (std::vector{BoundKey{SDL_SCANCODE_J, 0}}));
    EXPECT_EQ(menu.Value(SettingsRow::Jump), "J");

    // Esc gives up waiting and keeps the keys.
    GoTo(menu, SettingsRow::Sprint);
    menu.Command(MenuCommand::Activate);
    EXPECT_EQ(menu.KeyPressed({SDL_SCANCODE_ESCAPE, 0}), SettingsChange::None);
    EXPECT_FALSE(menu.AwaitingKey());
    EXPECT_EQ(menu.Value(SettingsRow::Sprint), "Left Shift, Right Shift");
    // Space is free now that Jump left it.
    menu.Command(MenuCommand::Activate);
    EXPECT_EQ(menu.KeyPressed({SDL_SCANCODE_SPACE, ' '}), SettingsChange::Controls);
    // One new key replaces both Shifts, not just the first of them.
    EXPECT_EQ(KeysOf(menu, Action::Sprint), (std::vector{BoundKey{SDL_SCANCODE_SPACE, 0}}));
}

TEST(SettingsScreen, EveryRowLiesInThePanelAndTheMouseFindsIt) {
    SettingsScreen screen;
    // The third argument is the height kept free at the top, so the panel must lie between 33 and
    // 240.
    screen.Layout(547, 240, 33);
    const app::Rect& panel = screen.Panel().Bounds();
    EXPECT_GE(panel.Top, 33);
    EXPECT_LE(panel.Top + panel.Height, 240);
    for (std::size_t i = 0; i < SettingsRowCount; ++i) {
        // The cast relies on the rows being numbered from 0 without gaps.
        const auto row = static_cast<SettingsRow>(i);
        const app::Rect a = screen.RowArea(row);
        EXPECT_GE(a.Left, panel.Left);
        EXPECT_LE(a.Left + a.Width, panel.Left + panel.Width);
        EXPECT_LE(a.Top + a.Height, panel.Top + panel.Height);
        // The middle of a row's area must lead back to that row, which fails if another row's area
        // covers it.
        EXPECT_EQ(screen.RowAt(a.Left + a.Width / 2, a.Top + a.Height / 2), row);
    }
    const app::Rect music = screen.RowArea(SettingsRow::MusicVolume);
    // On a stepped row the place of the click picks the direction: 174 from the row's left edge
    // steps down, 210 steps up. A flag row has no sides, so even its left edge gives Activate.
    EXPECT_EQ(SettingsScreen::ClickCommand(music, SettingsRow::MusicVolume, music.Left + 4 + 166 + 4), MenuCommand::Left);
    EXPECT_EQ(SettingsScreen::ClickCommand(music, SettingsRow::MusicVolume, music.Left + 4 + 166 + 40), MenuCommand::Right);
    EXPECT_EQ(SettingsScreen::ClickCommand(music, SettingsRow::Gentle, music.Left), MenuCommand::Activate);
}

}  // namespace
