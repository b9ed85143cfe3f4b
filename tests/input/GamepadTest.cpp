// The gamepad and rebound keys in a real SDL window under an X server: SDL's virtual joystick
// stands in for a pad, plugged in and out while the test runs, and scripted games compare what
// the pad and the rebound keys do with what the game's own keys do.
#include "shell/input/SdlControls.h"

#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "platform/scene/DummyCube.h"
#include "platform/scene/MaterialLibrary.h"
#include "shell/session/GameStep.h"
#include "tests/TestData.h"
#include "tests/creatures/FakeControls.h"
#include "tests/terrain/StandInModels.h"
#include "utils/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Lets a unique_ptr own the SDL window; it is not called for an empty pointer.
struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// SDL's video and a shown window that has the keyboard's focus.
class FocusedWindow : public ::testing::Test {
protected:
    // The order matters: video first, then the window, then the controls made for that window, and
    // last the wait for the focus, without which the controls report nothing.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_.reset(SDL_CreateWindow("pad", 0, 0, 64, 64, SDL_WINDOW_SHOWN));
        ASSERT_TRUE(window_) << SDL_GetError();
        controls_ = std::make_unique<SdlControls>(window_.get());
        // The X server hands over the focus in its own time, so it is asked for again and events
        // are pumped until the flag appears, at most 200 times with 10 ms between, about two
        // seconds.
        for (int i = 0; i < 200 && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_INPUT_FOCUS) == 0; ++i) {
            SDL_SetWindowInputFocus(window_.get());
            Pump();
            SDL_Delay(10);
        }
        ASSERT_NE(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_INPUT_FOCUS, 0u) << "the window never got the focus";
    }
    // Undone in reverse. The pad goes first because detaching it pumps events through the
    // controls, and the controls go before the window whose pointer they were given.
    void TearDown() override {
        DetachPad();
        controls_.reset();
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Hands every pending event to the controls, as the frame loop does; the commands they gave.
    std::vector<PadCommand> Pump() {
        // Empties the queue completely, so what a test reads next reflects everything SDL has
        // reported. Events that give no command still reach the controls but add nothing to the
        // list.
        std::vector<PadCommand> commands;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            const PadCommand command = controls_->HandlePadEvent(event);
            if (command != PadCommand::None) commands.push_back(command);
        }
        return commands;
    }

    void AttachPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // As many axes and buttons as SDL's controller enums name, so that Axis and Button can
        // pass an enum value straight on as the joystick's index.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        // Without a mapping SDL would offer the device as a plain joystick only, and no controller
        // events would follow.
        ASSERT_TRUE(SDL_IsGameController(index)) << "the virtual joystick has no game controller mapping";
        joystick_ = SDL_JoystickOpen(index);  // the handle that sets its axes and buttons
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        Pump();
    }
    // Does nothing without a pad, so TearDown may call it after a test has already pulled the pad
    // out.
    void DetachPad() {
        if (joystick_ == nullptr) return;
        // Read before the handle is closed. Device indices shift as devices come and go, while the
        // instance id stays with this pad, so the loop below finds its present index by the id.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
        // Lets the controls see the removal before the caller asks them anything.
        Pump();
    }
    // The axis or button as the pad would report it, seen once SDL has polled it.
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        // Setting the value only stores it in the virtual device; the update makes SDL poll it and
        // queue the events, and Pump delivers them. All three are needed before a test can look.
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
        SDL_JoystickUpdate();
        Pump();
    }
    // Returns the commands that this press or release gave, which is how tests tell a button with
    // a command from one that is merely held.
    std::vector<PadCommand> Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
        SDL_JoystickUpdate();
        return Pump();
    }

    // Declared before the controls, so that it outlives them on destruction as well.
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SdlControls> controls_;
    SDL_Joystick* joystick_ = nullptr;
};

using Gamepad = FocusedWindow;

TEST_F(Gamepad, TheLeftStickWalksAsTheKeysDoPastItsDeadZone) {
    AttachPad();
    SdlControls& c = *controls_;
    EXPECT_FALSE(c.IsHeld(input::Action::Forward));
    // SDL's vertical stick axis grows downwards, so the lowest value is the stick pushed fully up,
    // meaning forward.
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_TRUE(c.IsHeld(input::Action::Forward));
    EXPECT_FALSE(c.IsHeld(input::Action::Back));
    // About a quarter of the full travel, which must still fall within the dead zone.
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -8000);  // a stick resting a little off its centre
    EXPECT_FALSE(c.IsHeld(input::Action::Forward));
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_TRUE(c.IsHeld(input::Action::Right));
    EXPECT_FALSE(c.IsHeld(input::Action::Left));
    Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_TRUE(c.IsHeld(input::Action::Left));
}

TEST_F(Gamepad, ButtonsJumpSprintPauseAndShowTheKeys) {
    AttachPad();
    SdlControls& c = *controls_;
    // Jump is a held action and gives no command, so the returned list is empty.
    EXPECT_TRUE(Button(SDL_CONTROLLER_BUTTON_A, true).empty());
    EXPECT_TRUE(c.IsHeld(input::Action::Jump));
    Button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(c.IsHeld(input::Action::Jump)) << "a tap counts until the step has seen it";
    // The tap is kept past its release so that a press shorter than a step isn't lost; StepTaken
    // is what lets it go.
    c.StepTaken();
    EXPECT_FALSE(c.IsHeld(input::Action::Jump));

    Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    EXPECT_TRUE(c.IsHeld(input::Action::Sprint));
    Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    EXPECT_FALSE(c.IsHeld(input::Action::Sprint));
    // Triggers are axes running from 0 to 32767, so sprint has to answer an axis as well as the
    // shoulder button.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_TRUE(c.IsHeld(input::Action::Sprint));
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);

    // Pause and ShowKeys come back once as commands from the event, rather than as actions to ask
    // for on each step.
    EXPECT_EQ(Button(SDL_CONTROLLER_BUTTON_START, true), std::vector{PadCommand::Pause});
    Button(SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_EQ(Button(SDL_CONTROLLER_BUTTON_BACK, true), std::vector{PadCommand::ShowKeys});
}

TEST_F(Gamepad, TheRightStickLooksWithTheSensitivityAndTheInvert) {
    AttachPad();
    SdlControls& c = *controls_;
    // Filled with ones so that a CursorPos that leaves the array alone would fail the check for
    // zero.
    std::array<float, 2> delta{1, 1};
    c.CursorPos(delta);
    EXPECT_EQ(delta, (std::array<float, 2>{0, 0}));
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    c.CursorPos(delta);
    EXPECT_FLOAT_EQ(delta[0], LookPixels);
    EXPECT_FLOAT_EQ(delta[1], 0);
    // Read a second time with no new event: the stick's turn follows from its position and, unlike
    // a mouse movement, is not used up by reading it.
    c.CursorPos(delta);
    EXPECT_FLOAT_EQ(delta[0], LookPixels) << "the stick looks on every step it is held";
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    Axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    PlayerOptions options;
    options.MouseSensitivity = 2;
    options.InvertLook = true;
    c.Use(options);
    c.CursorPos(delta);
    EXPECT_FLOAT_EQ(delta[0], 0);
    // Full deflection is LookPixels, times the sensitivity 2, times -1 for the invert.
    EXPECT_FLOAT_EQ(delta[1], -2 * LookPixels);
}

TEST_F(Gamepad, APadPluggedInAndOutWhilePlaying) {
    SdlControls& c = *controls_;
    AttachPad();
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_TRUE(c.IsHeld(input::Action::Forward));
    // The stick is still pushed fully forward when the pad goes, and no centring is sent, so the
    // controls must drop its state on their own.
    DetachPad();
    EXPECT_FALSE(c.IsHeld(input::Action::Forward)) << "a pad pulled out holds nothing";
    // A newly attached pad starts centred; the old pad's push must not come back with it.
    AttachPad();
    EXPECT_FALSE(c.IsHeld(input::Action::Forward));
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_TRUE(c.IsHeld(input::Action::Forward)) << "a pad plugged in again plays";
}

TEST_F(Gamepad, NothingCountsWithoutTheFocus) {
    AttachPad();
    // Both sticks are pushed while the window still has the focus and stay pushed, so the loss of
    // focus is the only thing that can silence them.
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    SDL_Window* other = SDL_CreateWindow("other", 100, 0, 64, 64, SDL_WINDOW_SHOWN);
    ASSERT_NE(other, nullptr);
    // The same wait as in SetUp, turned round: it goes on until the first window's flag is gone.
    for (int i = 0; i < 200 && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_INPUT_FOCUS) != 0; ++i) {
        SDL_SetWindowInputFocus(other);
        Pump();
        SDL_Delay(10);
    }
    std::array<float, 2> delta{1, 1};
    controls_->CursorPos(delta);
    EXPECT_FALSE(controls_->IsHeld(input::Action::Forward));
    EXPECT_EQ(delta, (std::array<float, 2>{0, 0}));
    SDL_DestroyWindow(other);
}

// A game on stand-in meshes with the generated dinosaur, the hero driven by `controls`.
struct ScriptedGame {
    testdata::CurrentDir keepDir{std::filesystem::current_path()};
    StandInModels models;
    scene::DummyCube root;
    scene::MaterialLibrary ML1;
    input::Controls* controls;
    // Held by pointer so that the constructor can seed the generator before the game is made.
    std::unique_ptr<TGame> game;

    // Inside the body `controls` means the reference parameter, which hides the pointer member of
    // the same name. The same seed gives the same world, which makes two runs comparable.
    ScriptedGame(input::Controls& controls, std::uint32_t seed) : controls(&controls) {
        SetRandSeed(seed);
        game = std::make_unique<TGame>(root, controls, ML1, testdata::DataDir().string() + "/");
    }
    // `steps` fixed steps, `before` run ahead of each; the hero's feet at the end.
    glm::vec3 Play(int steps, const std::function<void()>& before, const std::function<void()>& after) {
        for (int i = 0; i < steps; ++i) {
            // `before` is the place to press keys for the coming step and `after` the place to
            // call StepTaken, so that a tap counts for one step.
            before();
            FixedGameStep(root, *game, *controls);
            after();
        }
        return game->Hero->Position;
    }
};

// The hero's place after walking `steps` steps with the game's own Up key held.
glm::vec3 WalkWithTheKeys(std::uint32_t seed, TestKey key, int steps) {
    // Declared ahead of the game, which keeps a pointer to it, so that it is destroyed later.
    FakeControls keys;
    // Nothing clears this key, so it counts as held on each of the steps.
    keys.keys = {key};
    ScriptedGame game(keys, seed);
    return game.Play(steps, [] {}, [] {});
}

// Runs that are compared must share both seed and number of steps; otherwise the end positions
// would differ for reasons other than the input.
constexpr std::uint32_t Seed = 20261219;
constexpr int Steps = 90;

TEST_F(Gamepad, InAScriptedGameTheStickWalksTheHeroTheWayTheKeysDo) {
    AttachPad();
    for (const auto& [key, axis, value] : {std::tuple{TestKey::Up, SDL_CONTROLLER_AXIS_LEFTY, -32768},
                                           std::tuple{TestKey::Right, SDL_CONTROLLER_AXIS_LEFTX, 32767}}) {
        const glm::vec3 byKeys = WalkWithTheKeys(Seed, key, Steps);
        // Centres both axes, so that the direction from the previous round is not added to this
        // one.
        Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        ScriptedGame game(*controls_, Seed);
        const glm::vec3 start = game.game->Hero->Position;
        Axis(axis, static_cast<Sint16>(value));
        const glm::vec3 byPad = game.Play(Steps, [] {}, [this] { controls_->StepTaken(); });
        // Two heroes that both stood still would be equal too, so movement is checked first.
        EXPECT_NE(byPad, start) << "the stick walked nobody";
        // Compared exactly: once past the dead zone the stick holds the action just as a key does,
        // so full deflection must give the very same walk.
        EXPECT_EQ(byPad, byKeys);
    }
}

using Rebinding = FocusedWindow;

// Holds a key for the next step the way a quick press does (the X server's keyboard is not ours).
TEST_F(Rebinding, InAScriptedGameForwardOnAnotherKeyWalksTheSameWay) {
    PlayerOptions options;
    options.Keys[static_cast<std::size_t>(Action::Forward)] = {{SDL_SCANCODE_I, 0}};
    controls_->Use(options);
    const glm::vec3 byKeys = WalkWithTheKeys(Seed, TestKey::Up, Steps);
    const auto holding = [this](SDL_Scancode code) {
        // The key code is captured by value, because the returned function is called long after
        // the parameter is gone.
        return [this, code] { controls_->NoteKeyPressed(code); };
    };
    // This drops the noted key after each step, which is why `holding` notes it again ahead of the
    // next one.
    const auto stepTaken = [this] { controls_->StepTaken(); };
    {
        ScriptedGame game(*controls_, Seed);
        const glm::vec3 start = game.game->Hero->Position;
        const glm::vec3 end = game.Play(Steps, holding(SDL_SCANCODE_I), stepTaken);
        EXPECT_NE(end, start) << "I walked nobody";
        EXPECT_EQ(end, byKeys);
    }
    {
        ScriptedGame game(*controls_, Seed);
        const glm::vec3 start = game.game->Hero->Position;
        const glm::vec3 end = game.Play(Steps, holding(SDL_SCANCODE_W), stepTaken);
        // Only x and z are compared, so a change of height alone would not count as walking.
        EXPECT_EQ(end.x, start.x) << "W is no longer forward";
        EXPECT_EQ(end.z, start.z);
    }
}

TEST_F(Rebinding, TheDefaultsAnswerTheGamesKeysAsBefore) {
    SdlControls& c = *controls_;
    c.NoteKeyPressed(SDL_SCANCODE_UP);
    EXPECT_TRUE(c.IsHeld(input::Action::Forward));
    c.StepTaken();
    // Looked up by letter, since the place of W depends on the keyboard layout. StepTaken has let
    // go of Up by now, so W holds forward alone.
    c.NoteKeyPressed(SDL_GetScancodeFromKey(SDLK_w));
    EXPECT_TRUE(c.IsHeld(input::Action::Forward)) << "either of forward's keys holds forward";
    EXPECT_FALSE(c.IsHeld(input::Action::Back));
    c.StepTaken();
    c.NoteKeyPressed(SDL_SCANCODE_RSHIFT);
    EXPECT_TRUE(c.IsHeld(input::Action::Sprint));
    c.StepTaken();
    c.NoteKeyPressed(SDL_SCANCODE_F2);
    // F2 is asked for as a key of its own rather than through an action.
    EXPECT_TRUE(c.IsKeyDown(input::Key::F2));
}

}  // namespace
