// The program's options: --help and --version print and end; the game's switches set the
// player's options (--gentle, --no-auto-pause) and shape the session (--seed, --record, --replay
// with --check); with none the game plays as always.
#pragma once

#include "shell/input/PlayerOptions.h"
#include "shell/session/SessionOptions.h"

#include <optional>
#include <ostream>

struct CommandLineOptions {
    PlayerOptions Player;
    SessionOptions Session;
};

// Reads argv into `options` (glibc's getopt_long: "--seed 7" or "--seed=7", -- ends the switches).
// Nothing when the game is to play (with those options). --help (-h) writes the usage and
// --version the version to `out` and give status 0; anything wrong writes one line to `err`,
// what and "try 'grallow --help'", gives status 2 and leaves `options` as they were.
[[nodiscard]] std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out,
                                                   std::ostream& err, CommandLineOptions& options);
