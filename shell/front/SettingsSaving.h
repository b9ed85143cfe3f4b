// What the settings screen changed, into the game's settings and saved where each is kept: the
// volumes into Setup.ini's lines, the look, auto-pause, the gentle game, the sound captions, the
// keys and the language into Controls.ini. The window applies the same change to what plays (shell/FormFront.cpp).
#pragma once

#include "shell/front/SettingsMenu.h"
#include "shell/input/PlayerOptions.h"

// With SettingsChange::Volumes, MusicVolume and SoundVolume take the screen's and Setup.ini is
// saved; with Controls or Language, each field the screen changed goes into `playing` and into
// `file` (what Controls.ini held, without the command line's switches), and `file` is saved.
// Nothing for the other changes. A save that fails throws as SaveSetup and SaveControls do, the
// old file whole.
void SaveSettingsChange(const SettingsValues& values, SettingsChange change, PlayerOptions& playing,
                        PlayerOptions& file);
