// The screens in front of the game: the start screen over the still world, and the settings
// screen from it or from the pause screen. Takes the keyboard's, the mouse's and the gamepad's
// events while one is up and says what the window is to do; draws them over the finished frame.
#pragma once

#include "platform/render/OverlayPass.h"
#include "shell/front/MenuInput.h"
#include "shell/front/SettingsMenu.h"
#include "shell/front/SettingsScreen.h"
#include "shell/front/StartMenu.h"
#include "shell/front/StartScreen.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>

enum class FrontScreen { None, Start, Settings };

// What the window is to do after an event.
struct FrontOutcome {
    enum class Kind { None, Play, Quit, OpenSettings, Changed };
    Kind What = Kind::None;
    SettingsChange Change = SettingsChange::None;  // with Changed: what to apply and save
    bool Taken = false;  // the event was the screen's: nothing else is to see it
};

class FrontScreens {
public:
    [[nodiscard]] FrontScreen Showing() const { return showing_; }
    [[nodiscard]] bool Up() const { return showing_ != FrontScreen::None; }

    void ShowStart() { showing_ = FrontScreen::Start; }
    // The settings as they are now; leaving goes back to the screen that was up (the start
    // screen, or none: the pause screen under it).
    void OpenSettings(const SettingsValues& values);
    // The settings menu while its screen is up.
    [[nodiscard]] SettingsMenu* Settings() { return settings_ ? &*settings_ : nullptr; }

    // A key (its place, and the letter it types in the player's layout), a mouse event in window
    // units, or a pad's button or stick.
    FrontOutcome HandleEvent(const SDL_Event& event, int width, int height, int barHeight);

    // The screen over a client area `width` x `height` drawn on `pixelsWide` x `pixelsHigh`.
    void Draw(render::OverlayPass& overlay, const std::optional<std::uint64_t>& bestSteps, int width, int height,
              int pixelsWide, int pixelsHigh, int barHeight);
    // Controls.ini's first problem, shown on the start screen (`width` measures a painted line).
    void ShowProblem(const std::string& line, const std::function<int(const std::string&)>& width) {
        start_.ShowProblem(line, width);
    }

private:
    FrontOutcome Command(MenuCommand command);
    FrontOutcome StartChosen(StartChoice choice);
    FrontOutcome Changed(SettingsChange change);
    FrontOutcome Mouse(const SDL_Event& event);

    FrontScreen showing_ = FrontScreen::None;
    FrontScreen under_ = FrontScreen::None;  // what the settings screen goes back to
    StartMenu startMenu_;
    StartScreen start_;
    std::optional<SettingsMenu> settings_;
    SettingsScreen settingsScreen_;
    MenuInput input_;
};
