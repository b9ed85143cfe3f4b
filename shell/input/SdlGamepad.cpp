/*
 * Keeps a map of open SDL controllers in step with the event stream and merges their readings into
 * one PadState on request. Events change the map and the A tap; State polls what SDL holds for
 * each open pad and adds that tap, which stays until StepTaken clears it. A step therefore has to
 * read State before StepTaken is called.
 */
#include "shell/input/SdlGamepad.h"

#include <algorithm>

SdlGamepad::SdlGamepad() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

// The map is emptied by hand because members are destroyed only after this body, when the
// subsystem that the handles belong to would already be shut down.
SdlGamepad::~SdlGamepad() {
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

PadCommand SdlGamepad::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // SDL names the pads present at its start this way too.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                // `which` is a device index in the added event but an instance id in the removed
                // and button events, so the map is keyed by the instance id.
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))].reset(pad);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            pads_.erase(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (pads_.count(event.cbutton.which) == 0) break;
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) return PadCommand::Pause;
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) return PadCommand::ShowKeys;
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) tappedA_ = true;
            break;
        default:
            break;
    }
    return PadCommand::None;
}

namespace {

// The one of two readings that is further from rest.
float Further(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

}  // namespace

PadState SdlGamepad::State() const {
    PadState state;
    // Starting from the tap makes a press count even when A was let go before the step.
    state.A = tappedA_;
    for (const auto& [id, handle] : pads_) {
        SDL_GameController* pad = handle.get();
        const auto axis = [pad](SDL_GameControllerAxis a) { return AxisValue(SDL_GameControllerGetAxis(pad, a)); };
        const auto button = [pad](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
        // With one pad at 0.3 and another at -0.8 the result is -0.8; at equal distance the
        // earlier pad's value stays.
        state.LeftX = Further(state.LeftX, axis(SDL_CONTROLLER_AXIS_LEFTX));
        state.LeftY = Further(state.LeftY, axis(SDL_CONTROLLER_AXIS_LEFTY));
        state.RightX = Further(state.RightX, axis(SDL_CONTROLLER_AXIS_RIGHTX));
        state.RightY = Further(state.RightY, axis(SDL_CONTROLLER_AXIS_RIGHTY));
        state.LeftTrigger = std::max(state.LeftTrigger, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        state.RightTrigger = std::max(state.RightTrigger, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        state.A = state.A || button(SDL_CONTROLLER_BUTTON_A);
        state.LeftShoulder = state.LeftShoulder || button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        state.RightShoulder = state.RightShoulder || button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    }
    return state;
}
