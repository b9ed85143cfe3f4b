// Saving what the settings screen changed into Controls.ini without losing what the player wrote
// there: the line of each setting the screen sets takes its new value in place, a setting without a
// line is added at the end with its comment, and every other line (comments, blank lines, lines
// the game cannot use) stays as it stands.
#pragma once

#include "shell/files/ControlsFile.h"

#include <string>
#include <string_view>

// `text` with `options` put in. Of a setting given twice, the first line (the one the game reads)
// is changed. A line's own spelling of the name, its indent and its CR before LF are kept; added
// lines end in CR LF when the file's first line does.
[[nodiscard]] std::string EditControlsText(std::string_view text, const PlayerOptions& options);

// Puts `options` into the file `name` in the current folder (written with its defaults first when
// missing): written beside and renamed into place under the folder's lock, so a failed save leaves
// the old file whole. IoError for a file that cannot be read or written, one too large to be a
// controls file, or anything but a regular file of that name.
void SaveControls(const PlayerOptions& options, const std::string& name = ControlsFileName);
