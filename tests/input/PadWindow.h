// A shown SDL window with the keyboard's focus, the controls on it, and SDL's virtual joystick
// standing in for a pad, plugged in and out while a test runs.
#pragma once

#include "shell/input/SdlControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace padtest {

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// SDL's video and a shown window that has the keyboard's focus.
class FocusedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_.reset(SDL_CreateWindow("pad", 0, 0, 64, 64, SDL_WINDOW_SHOWN));
        ASSERT_TRUE(window_) << SDL_GetError();
        controls_ = std::make_unique<SdlControls>(window_.get());
        for (int i = 0; i < 200 && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_INPUT_FOCUS) == 0; ++i) {
            SDL_SetWindowInputFocus(window_.get());
            Pump();
            SDL_Delay(10);
        }
        ASSERT_NE(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_INPUT_FOCUS, 0u) << "the window never got the focus";
    }
    void TearDown() override {
        DetachPad();
        controls_.reset();
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Hands every pending event to the controls, as the frame loop does; the commands they gave.
    std::vector<PadCommand> Pump() {
        std::vector<PadCommand> commands;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (alsoTo_) alsoTo_(event);
            const PadCommand command = controls_->HandlePadEvent(event);
            if (command != PadCommand::None) commands.push_back(command);
        }
        return commands;
    }

    void AttachPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(index)) << "the virtual joystick has no game controller mapping";
        joystick_ = SDL_JoystickOpen(index);  // the handle that sets its axes and buttons
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        Pump();
    }
    void DetachPad() {
        if (joystick_ == nullptr) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
        Pump();
    }
    // The axis or button as the pad would report it, seen once SDL has polled it.
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
        SDL_JoystickUpdate();
        Pump();
    }
    std::vector<PadCommand> Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
        SDL_JoystickUpdate();
        return Pump();
    }

    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    // Where else every pumped event goes (a test's screen), before the controls.
    std::function<void(const SDL_Event&)> alsoTo_;
    std::unique_ptr<SdlControls> controls_;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace padtest
