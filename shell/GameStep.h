// The game's part of a frame, shared by the main window and the window-less soak: the game's own
// step, then F2 / F3 move the dinosaur's model.
#pragma once

#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "platform/input/Controls.h"

inline void GameStep(TGame& game, const input::Controls& controls, double dt) {
    game.Progress(static_cast<float>(dt));
    // Once per frame, not scaled by time: the model moves faster at higher frame rates.
    float& offset = game.Dino->FootOffset;
    if (controls.IsKeyDown(input::Key::F2)) offset = static_cast<float>(offset - 0.2);
    if (controls.IsKeyDown(input::Key::F3)) offset = static_cast<float>(offset + 0.2);
}
