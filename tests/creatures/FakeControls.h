// Keyboard and mouse filled in by hand.
#pragma once

#include "platform/input/Controls.h"

#include <set>

// The keys a test holds: the hero's default keys by where they are (the arrows, Shift, Space),
// and F2, F3; the letters w, a, s, d go in FakeControls::chars.
enum class TestKey { Up, Down, Left, Right, Shift, Space, F2, F3 };

// Answers the game as the default key bindings do: an action is held by its arrow or its letter.
class FakeControls : public input::Controls {
public:
    std::set<TestKey> keys;
    std::set<char> chars;
    std::array<float, 2> mouse{0, 0};  // handed out once, then back to 0

    [[nodiscard]] bool IsHeld(input::Action action) const override {
        using input::Action;
        switch (action) {
            case Action::Forward: return Down(TestKey::Up) || Typed('w');
            case Action::Back: return Down(TestKey::Down) || Typed('s');
            case Action::Left: return Down(TestKey::Left) || Typed('a');
            case Action::Right: return Down(TestKey::Right) || Typed('d');
            case Action::Sprint: return Down(TestKey::Shift);
            case Action::Jump: return Down(TestKey::Space);
        }
        return false;
    }
    [[nodiscard]] bool IsKeyDown(input::Key key) const override {
        return Down(key == input::Key::F2 ? TestKey::F2 : TestKey::F3);
    }
    void CursorPos(std::array<float, 2>& Delta) override {
        Delta = mouse;
        mouse = {0, 0};
    }

private:
    [[nodiscard]] bool Down(TestKey key) const { return keys.count(key) != 0; }
    [[nodiscard]] bool Typed(char c) const { return chars.count(c) != 0; }
};
