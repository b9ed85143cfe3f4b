// Where the installed game plays: its launcher sets GRALLOW_INSTALLED=1, and a game that is to play
// then moves into ${XDG_CONFIG_HOME:-~/.config}/grallow (made when missing) so that Setup.ini and
// Controls.ini land there whatever folder the player stands in. The game run from its build folder
// keeps the current folder.
#pragma once

#include "shell/session/SessionOptions.h"

#include <filesystem>

// Set by the installed command's launcher.
[[nodiscard]] bool RunsInstalled();

// ${XDG_CONFIG_HOME}/grallow, or ~/.config/grallow: a relative XDG_CONFIG_HOME is ignored, as the
// XDG rules say, since it would follow the current folder. Empty when neither is absolute.
[[nodiscard]] std::filesystem::path SettingsFolder(const char* xdgConfigHome, const char* home);

// Names the session's files (--record, --replay) absolute from the current folder, then makes
// `folder` and moves into it. Throws std::runtime_error naming the folder when it cannot.
void PlayInSettingsFolder(const std::filesystem::path& folder, SessionOptions& session);
