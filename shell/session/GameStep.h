// One step of the game, shared by the main window and the window-less soak: the scene's
// animations and the game's rules, each advanced by one fixed step.
#pragma once

#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "platform/input/Controls.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneProgress.h"
#include "shell/session/StepClock.h"

// The game's own step, then F2 / F3 move the dinosaur's model.
inline void GameStep(TGame& game, const input::Controls& controls, double DeltaTime) {
    game.Progress(static_cast<float>(DeltaTime));
    // Once per step, not scaled by time.
    float& offset = game.Dino->FootOffset;
    if (controls.IsKeyDown(input::Key::F2)) offset = static_cast<float>(offset - 0.2);
    if (controls.IsKeyDown(input::Key::F3)) offset = static_cast<float>(offset + 0.2);
}

// The scene's progress (the actors' animations), then GameStep, both by StepSeconds.
inline void FixedGameStep(scene::Node& scene, TGame& game, const input::Controls& controls) {
    scene::ProgressScene(scene, StepSeconds);
    GameStep(game, controls, StepSeconds);
}
