// The start and settings screens with a pad in a real SDL window (SDL's virtual joystick): the pad
// reaches the settings, changes a volume and a key (the key itself from the keyboard), and what it
// changed is in Setup.ini and Controls.ini when the game starts again.
#include "shell/files/ControlsFile.h"
#include "shell/files/Setup.h"
#include "shell/front/FrontScreens.h"
#include "shell/front/SettingsSaving.h"
#include "tests/TestData.h"
#include "tests/input/PadWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using testdata::CurrentDir;
using testdata::ReadText;
using testdata::TempDir;
using testdata::WriteText;

// The window's side of the screens, as shell/FormFront.cpp has it, without the game behind them.
class FrontWithPad : public padtest::FocusedWindow {
protected:
    void SetUp() override {
        padtest::FocusedWindow::SetUp();
        in_.emplace(dir_.Path());
        WriteText(dir_ / "Controls.ini", "# my own notes\njump = Space\n");
        ClearSetup();
        LoadSetup();
        std::ostringstream report;
        file_ = LoadControls(report);
        playing_ = file_;
        front_.ShowStart();
        alsoTo_ = [this](const SDL_Event& event) {
            const FrontOutcome outcome = front_.HandleEvent(event, 800, 600, 33);
            outcomes_.push_back(outcome.What);
            if (outcome.What == FrontOutcome::Kind::OpenSettings) {
                front_.OpenSettings({.MusicVolume = MusicVolume, .SoundVolume = SoundVolume, .Keys = playing_.Keys});
            } else if (outcome.What == FrontOutcome::Kind::Changed) {
                SaveSettingsChange(front_.Settings()->Values(), outcome.Change, playing_, file_);
            }
        };
    }
    void TearDown() override {
        alsoTo_ = nullptr;
        padtest::FocusedWindow::TearDown();
        in_.reset();
        ClearSetup();
    }
    void Press(SDL_GameControllerButton button) {
        Button(button, true);
        Button(button, false);
    }
    void Key(SDL_Scancode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = key;
        SDL_PushEvent(&event);
        Pump();
    }

    TempDir dir_;
    std::optional<CurrentDir> in_;
    PlayerOptions file_;
    PlayerOptions playing_;
    FrontScreens front_;
    std::vector<FrontOutcome::Kind> outcomes_;
};

TEST_F(FrontWithPad, ThePadSetsAVolumeAndAKeyAndBothFilesHoldThemOnTheNextStart) {
    AttachPad();
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // from Play to the settings
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(front_.Showing(), FrontScreen::Settings);
    ASSERT_EQ(front_.Settings()->Focus(), SettingsRow::MusicVolume);
    Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(MusicVolume, 9);
    // The stick moves once each time it is pushed over: down to the sound, back up, up to Jump.
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 32000);
    EXPECT_EQ(front_.Settings()->Focus(), SettingsRow::SoundVolume);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    ASSERT_EQ(front_.Settings()->Focus(), SettingsRow::Jump);
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(front_.Settings()->AwaitingKey());
    Key(SDL_SCANCODE_W);  // the letter forward holds in this layout
    EXPECT_TRUE(front_.Settings()->AwaitingKey()) << "a key another action holds is refused";
    Key(SDL_SCANCODE_J);
    EXPECT_FALSE(front_.Settings()->AwaitingKey());
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(front_.Showing(), FrontScreen::Start);
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(front_.Showing(), FrontScreen::None) << "Start plays";
    EXPECT_NE(std::find(outcomes_.begin(), outcomes_.end(), FrontOutcome::Kind::Play), outcomes_.end());

    // The next start reads both files afresh.
    ClearSetup();
    LoadSetup();
    EXPECT_EQ(MusicVolume, 9);
    EXPECT_EQ(SoundVolume, 10);
    std::ostringstream report;
    const PlayerOptions read = LoadControls(report);
    EXPECT_EQ(report.str(), "");
    EXPECT_EQ(read.Keys[static_cast<std::size_t>(Action::Jump)], (std::vector{BoundKey{SDL_SCANCODE_J, 0}}));
    const std::string text = ReadText(dir_ / "Controls.ini");
    EXPECT_EQ(text.substr(0, 26), "# my own notes\njump = J\n# ") << text;
}

}  // namespace
