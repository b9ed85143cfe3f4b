/*
 * Translates keyboard scancodes and gamepad events into menu commands, nothing standing for input
 * a menu has no use for. Keys and buttons map directly, while the stick needs the side remembered
 * for each axis between calls.
 */
#include "shell/front/MenuInput.h"

namespace {

// Half the stick's way: well past the walking dead zone, so a resting stick never moves a menu.
constexpr int StickPushed = 16384;

}  // namespace

// Scancodes name places on the keyboard, so the mapping is the same in every layout and the keypad
// digits work whatever Num Lock says.
std::optional<MenuCommand> MenuInput::FromKey(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_KP_8: return MenuCommand::Up;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_KP_2: return MenuCommand::Down;
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_KP_4: return MenuCommand::Left;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_KP_6: return MenuCommand::Right;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE: return MenuCommand::Activate;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_BACKSPACE: return MenuCommand::Back;
        default: return std::nullopt;
    }
}

std::optional<MenuCommand> MenuInput::FromPad(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        switch (event.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_UP: return MenuCommand::Up;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return MenuCommand::Down;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return MenuCommand::Left;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return MenuCommand::Right;
            case SDL_CONTROLLER_BUTTON_A: return MenuCommand::Activate;
            case SDL_CONTROLLER_BUTTON_B: return MenuCommand::Back;
            default: return std::nullopt;
        }
    }
    if (event.type != SDL_CONTROLLERAXISMOTION) return std::nullopt;
    const int value = event.caxis.value;
    // With a threshold of 16384, a value of 20000 gives 1, -20000 gives -1 and 3000 gives 0.
    const int side = value >= StickPushed ? 1 : value <= -StickPushed ? -1 : 0;
    if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        const int was = stickX_;
        // The side is stored even when no command results: the 0 of a centred stick is what lets
        // the next push count.
        stickX_ = side;
        if (side != 0 && side != was) return side < 0 ? MenuCommand::Left : MenuCommand::Right;
    } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        const int was = stickY_;
        stickY_ = side;
        // SDL's vertical axis grows downwards, hence negative is Up.
        if (side != 0 && side != was) return side < 0 ? MenuCommand::Up : MenuCommand::Down;
    }
    return std::nullopt;
}
