// What a step reads: every action and key taken from the live controls comes back from the
// step's controls, the mouse motion once in the step, and the world's name for the player.
#include "shell/session/StepInput.h"
#include "shell/layout/WorldText.h"
#include "tests/creatures/FakeControls.h"

#include <gtest/gtest.h>

namespace {

// Runs 8 keys by 4 letters, 32 rounds, and compares the step's answers with the live controls'
// own, so no table of key bindings is repeated here.
TEST(StepInput, TheStepAnswersAsTheLiveControlsDid) {
    const TestKey all[] = {TestKey::Up,    TestKey::Down,  TestKey::Left, TestKey::Right,
                           TestKey::Shift, TestKey::Space, TestKey::F2,   TestKey::F3};
    for (const TestKey held : all) {
        for (const char letter : {'w', 'a', 's', 'd'}) {
            // Fresh in each round, because sampling spends the mouse motion.
            FakeControls live;
            live.keys = {held};
            live.chars = {letter};
            // Both values are exact in binary, so the comparisons below need no tolerance.
            live.mouse = {3, -0.5f};
            const StepInput step = SampleStep(live, true);
            StepControls controls;
            controls.Set(step);
            for (std::size_t a = 0; a < input::ActionCount; ++a) {
                const auto action = static_cast<input::Action>(a);
                EXPECT_EQ(controls.IsHeld(action), live.IsHeld(action)) << static_cast<int>(held) << letter << a;
            }
            for (const input::Key k : {input::Key::F2, input::Key::F3}) {
                EXPECT_EQ(controls.IsKeyDown(k), live.IsKeyDown(k)) << static_cast<int>(held) << static_cast<int>(k);
            }
            std::array<float, 2> delta{};
            controls.CursorPos(delta);
            EXPECT_EQ(delta, (std::array<float, 2>{3, -0.5f}));
            controls.CursorPos(delta);
            EXPECT_EQ(delta, (std::array<float, 2>{0, 0})) << "the motion is spent once";
            live.CursorPos(delta);
            EXPECT_EQ(delta, (std::array<float, 2>{0, 0})) << "sampling spent the live motion";
            // FocusBit is a bit's position, so it is shifted into a mask; it is set because the
            // sample was taken with true.
            EXPECT_EQ(step.Keys & (1 << FocusBit), 1 << FocusBit);
            EXPECT_EQ(step.Keys & ~StepInputBits, 0);
        }
    }
    FakeControls away;
    // Without focus even that bit stays clear.
    EXPECT_EQ(SampleStep(away, false).Keys, 0);
}

TEST(StepInput, TheWorldIsNamedBySeed) {
    // The three letters are spelled as UTF-8, two bytes each; the space also ends the last hex
    // escape.
    EXPECT_EQ(WorldText(20261219), "\xD0\x9C\xD0\xB8\xD1\x80 20261219");  // Мир 20261219
    // The largest 32-bit seed, which would print as -1 if taken as signed.
    EXPECT_EQ(WorldText(4294967295u), "\xD0\x9C\xD0\xB8\xD1\x80 4294967295");
}

}  // namespace
