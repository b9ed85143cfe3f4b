// What a step reads: every key and walking letter taken from the live controls comes back from the
// step's controls, the mouse motion once in the step, and the world's name for the player.
#include "shell/session/StepInput.h"
#include "shell/WorldText.h"
#include "tests/creatures/FakeControls.h"

#include <gtest/gtest.h>

namespace {

using input::Key;

TEST(StepInput, TheStepAnswersAsTheLiveControlsDid) {
    const Key all[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Shift, Key::Space, Key::Escape, Key::F2, Key::F3};
    for (const Key held : all) {
        for (const char letter : StepLetters) {
            FakeControls live;
            live.keys = {held};
            live.chars = {letter};
            live.mouse = {3, -0.5f};
            const StepInput step = SampleStep(live, true);
            StepControls controls;
            controls.Set(step);
            for (const Key k : all) EXPECT_EQ(controls.IsKeyDown(k), k == held) << static_cast<int>(k);
            for (const char c : StepLetters) {
                EXPECT_EQ(controls.IsCharKeyDown(c), c == letter) << c;
                EXPECT_EQ(controls.IsCharKeyDown(static_cast<char>(c - 'a' + 'A')), c == letter) << c;
            }
            EXPECT_FALSE(controls.IsCharKeyDown('q'));
            std::array<float, 2> delta{};
            controls.CursorPos(delta);
            EXPECT_EQ(delta, (std::array<float, 2>{3, -0.5f}));
            controls.CursorPos(delta);
            EXPECT_EQ(delta, (std::array<float, 2>{0, 0})) << "the motion is spent once";
            live.CursorPos(delta);
            EXPECT_EQ(delta, (std::array<float, 2>{0, 0})) << "sampling spent the live motion";
            EXPECT_EQ(step.Keys & (1 << FocusBit), 1 << FocusBit);
            EXPECT_EQ(step.Keys & ~StepInputBits, 0);
        }
    }
    FakeControls away;
    EXPECT_EQ(SampleStep(away, false).Keys, 0);
}

TEST(StepInput, TheWorldIsNamedBySeed) {
    EXPECT_EQ(WorldText(20261219), "\xD0\x9C\xD0\xB8\xD1\x80 20261219");  // Мир 20261219
    EXPECT_EQ(WorldText(4294967295u), "\xD0\x9C\xD0\xB8\xD1\x80 4294967295");
}

}  // namespace
