/*
 * Routes SDL events to whichever menu is up and turns the answer into a FrontOutcome. HandleEvent
 * lays out both screens, then keys and pad input become a MenuCommand for Command, while Mouse
 * finds the row under the pointer itself. Start menu choices end in StartChosen and settings
 * answers in Changed, the two places where an event switches or closes a screen. OpenSettings
 * fills settings_ before showing_ names it, and the other methods dereference settings_ on the
 * strength of that.
 */
#include "shell/front/FrontScreens.h"

namespace {

// How much the row the player is on is darkened.
constexpr float FocusShade = 0.14f;

// The letter is kept only for printable ASCII above the space: W on a Latin layout gives 'w',
// while a Cyrillic letter, an arrow or the space bar gives 0 and is known by its place alone.
PressedKey Pressed(const SDL_Keysym& key) {
    const SDL_Keycode typed = SDL_GetKeyFromScancode(key.scancode);
    const char letter = typed > ' ' && typed < 127 ? static_cast<char>(typed) : 0;
    return {key.scancode, letter};
}

FrontOutcome Taken() { return {.Taken = true}; }

}  // namespace

// The screen now up has to be noted before showing_ changes, since Changed returns to it on
// leaving.
void FrontScreens::OpenSettings(const SettingsValues& values) {
    under_ = showing_;
    settings_.emplace(values);
    showing_ = FrontScreen::Settings;
}

FrontOutcome FrontScreens::HandleEvent(const SDL_Event& event, int width, int height, int barHeight) {
    if (!Up()) return {};
    // Hit tests below use these areas, so they must fit the present window size even if nothing
    // was drawn since a resize.
    start_.Layout(width, height, barHeight);
    settingsScreen_.Layout(width, height, barHeight);
    switch (event.type) {
        case SDL_KEYDOWN: {
            // A key being bound must arrive raw: through FromKey an arrow or Enter would become a
            // menu command and could never be assigned.
            if (showing_ == FrontScreen::Settings && settings_->AwaitingKey()) {
                return Changed(settings_->KeyPressed(Pressed(event.key.keysym)));
            }
            const std::optional<MenuCommand> command = MenuInput::FromKey(event.key.keysym.scancode);
            // Keys without a menu meaning are still taken, so they do not reach the game behind
            // the screen.
            return command ? Command(*command) : Taken();
        }
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL: return Mouse(event);
        case SDL_CONTROLLERBUTTONDOWN:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                return showing_ == FrontScreen::Start ? StartChosen(StartChoice::Play) : Command(MenuCommand::Back);
            }
            [[fallthrough]];
        case SDL_CONTROLLERAXISMOTION: {
            const std::optional<MenuCommand> command = input_.FromPad(event);
            return command ? Command(*command) : Taken();
        }
        case SDL_CONTROLLERBUTTONUP: return Taken();
        default: return {};
    }
}

FrontOutcome FrontScreens::Command(MenuCommand command) {
    if (showing_ == FrontScreen::Start) {
        const std::optional<StartChoice> chosen = startMenu_.Command(command);
        return chosen ? StartChosen(*chosen) : Taken();
    }
    return Changed(settings_->Command(command));
}

// Only Play closes the start screen here. Settings leaves it up, so that OpenSettings, once
// called, records it as the screen to go back to.
FrontOutcome FrontScreens::StartChosen(StartChoice choice) {
    switch (choice) {
        case StartChoice::Play: showing_ = FrontScreen::None; return {.What = FrontOutcome::Kind::Play, .Taken = true};
        case StartChoice::Quit: return {.What = FrontOutcome::Kind::Quit, .Taken = true};
        case StartChoice::Settings: return {.What = FrontOutcome::Kind::OpenSettings, .Taken = true};
    }
    return Taken();
}

FrontOutcome FrontScreens::Changed(SettingsChange change) {
    if (change == SettingsChange::None) return Taken();
    // Leaving is settled here and reported as merely taken; earlier changes have each been
    // reported when made.
    if (change == SettingsChange::Leave && showing_ == FrontScreen::Settings) {
        showing_ = under_;
        settings_.reset();
        return Taken();
    }
    return {.What = FrontOutcome::Kind::Changed, .Change = change, .Taken = true};
}

FrontOutcome FrontScreens::Mouse(const SDL_Event& event) {
    int x = 0;
    int y = 0;
    if (event.type == SDL_MOUSEMOTION) {
        x = event.motion.x;
        y = event.motion.y;
    } else if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (event.button.button != SDL_BUTTON_LEFT) return Taken();
        x = event.button.x;
        y = event.button.y;
    } else {
        // For the wheel the pointer's position is asked of SDL instead of being read from the
        // event.
        SDL_GetMouseState(&x, &y);
    }
    if (showing_ == FrontScreen::Start) {
        const std::optional<StartChoice> at = start_.ChoiceAt(x, y);
        if (!at) return Taken();
        startMenu_.FocusOn(*at);
        return event.type == SDL_MOUSEBUTTONDOWN ? StartChosen(*at) : Taken();
    }
    const std::optional<SettingsRow> row = settingsScreen_.RowAt(x, y);
    if (!row || settings_->AwaitingKey()) return Taken();
    // Focus goes first because Command acts on the focused row, not on the one under the pointer.
    settings_->FocusOn(*row);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        return Changed(settings_->Command(SettingsScreen::ClickCommand(settingsScreen_.RowArea(*row), *row, x)));
    }
    if (event.type == SDL_MOUSEWHEEL && event.wheel.y != 0) {
        // A flipped wheel reports the opposite sign, so -1 there counts as 1 and steps the row to
        // the right.
        const int up = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        return Changed(settings_->Command(up > 0 ? MenuCommand::Right : MenuCommand::Left));
    }
    return Taken();
}

// Layout comes before Show and both before Panel is drawn; the shade goes on last, to darken the
// focused row already painted.
void FrontScreens::Draw(render::OverlayPass& overlay, const std::optional<std::uint64_t>& bestSteps, int width,
                        int height, int pixelsWide, int pixelsHigh, int barHeight) {
    if (showing_ == FrontScreen::Start) {
        start_.Layout(width, height, barHeight);
        start_.Show(bestSteps);
        overlay.Draw(start_.Panel(), width, height, pixelsWide, pixelsHigh);
        overlay.Shade(start_.ChoiceArea(startMenu_.Focus()), FocusShade, width, height, pixelsWide, pixelsHigh);
    } else if (showing_ == FrontScreen::Settings) {
        settingsScreen_.Layout(width, height, barHeight);
        settingsScreen_.Show(*settings_);
        overlay.Draw(settingsScreen_.Panel(), width, height, pixelsWide, pixelsHigh);
        overlay.Shade(settingsScreen_.RowArea(settings_->Focus()), FocusShade, width, height, pixelsWide, pixelsHigh);
    }
}
