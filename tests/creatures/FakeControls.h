// Keyboard and mouse filled in by hand.
#pragma once

#include "platform/input/Controls.h"

#include <set>

class FakeControls : public input::Controls {
public:
    std::set<input::Key> keys;
    std::set<char> chars;
    std::array<float, 2> mouse{0, 0};  // handed out once, then back to 0

    [[nodiscard]] bool IsKeyDown(input::Key key) const override { return keys.count(key) != 0; }
    [[nodiscard]] bool IsCharKeyDown(char c) const override { return chars.count(c) != 0; }
    void CursorPos(std::array<float, 2>& Delta) override {
        Delta = mouse;
        mouse = {0, 0};
    }
};
