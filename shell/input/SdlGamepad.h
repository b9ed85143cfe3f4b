// The gamepads through SDL's game controller API: every pad plugged in is opened, also while the
// game runs, and closed when it goes. What they hold together is read as one pad.
#pragma once

#include "shell/input/InputRules.h"

#include <SDL2/SDL.h>

#include <map>
#include <memory>

// What a pad's button asks of the window rather than of the hero.
enum class PadCommand { None, Pause, ShowKeys };

class SdlGamepad {
public:
    // Starts SDL's game controller subsystem; without it (no joystick support) there is no pad.
    SdlGamepad();
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // Pads plugged in and out, and the buttons that are commands: Start pauses, Back shows the
    // keys. A press of A is kept until the next step, so a quick tap jumps at a low frame rate.
    [[nodiscard]] PadCommand HandleEvent(const SDL_Event& event);
    // Every open pad's sticks, triggers and buttons, taken together; the taps since the last step.
    [[nodiscard]] PadState State() const;
    void StepTaken() { tappedA_ = false; }
    [[nodiscard]] std::size_t Count() const { return pads_.size(); }

private:
    struct Closer {
        void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
    };
    bool started_ = false;
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, Closer>> pads_;
    bool tappedA_ = false;
};
