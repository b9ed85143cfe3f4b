// What the player chose beyond Setup.ini (which stays its 20 lines): read from the controls file
// beside it, or given on the command line. The defaults play the game as it always played.
#pragma once

struct PlayerOptions {
    bool AutoPause = true;  // losing the window's focus pauses the game
    bool Gentle = false;    // the gentler game for a first try
};
