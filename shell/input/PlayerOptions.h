// What the player chose beyond Setup.ini (which stays its 20 lines): read from the controls file
// beside it (shell/files/ControlsFile.h), or given on the command line. The defaults play the game as
// it always played.
#pragma once

#include "shell/input/KeyBindings.h"
#include "shell/text/Translate.h"

#include <optional>

struct PlayerOptions {
    bool AutoPause = true;  // losing the window's focus pauses the game
    bool Gentle = false;    // the gentler game for a first try
    // The look's speed, mouse and right stick alike: 1 turns 0.3 degrees a pixel of mouse motion.
    float MouseSensitivity = 1;
    bool InvertLook = false;  // moving the mouse (or the stick) up looks down
    // The 3-D view drawn at this share of the window's pixels each way and stretched over it
    // (0.4 to 1; 1 draws every pixel); AutoRenderScale picks it to hold about 30 frames a second.
    float RenderScale = 1;
    bool AutoRenderScale = false;
    KeyBindings Keys = DefaultKeyBindings();
    bool StartScreen = true;  // the game opens on the start screen
    std::optional<Language> ChosenLanguage;  // over the locale's (language = ru | en)
    bool SoundCaptions = false;  // the dinosaur's footfalls and roar marked at the view's edge
};
