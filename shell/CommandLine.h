// The program's options: --help and --version print and end; the game's own switches set the
// player's options until the controls file takes them.
#pragma once

#include "shell/PlayerOptions.h"

#include <optional>
#include <ostream>

// Reads argv. With no options, or only the game's switches (--gentle, --no-auto-pause, which set
// `options`): nothing (the game plays). --help (-h) writes the usage and --version the version to
// `out` and give status 0; anything else writes what was wrong and the usage to `err` and gives
// status 2.
[[nodiscard]] std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out,
                                                   std::ostream& err, PlayerOptions& options);
[[nodiscard]] std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out,
                                                   std::ostream& err);
