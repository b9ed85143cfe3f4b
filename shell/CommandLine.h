// The program's options: --help and --version print and end; --seed, --record and --replay
// (with --check) shape the session; with none the game plays as always.
#pragma once

#include "shell/SessionOptions.h"

#include <optional>
#include <ostream>

// Reads argv into `options`. Nothing when the game is to play (with those options). --help (-h)
// writes the usage and --version the version to `out` and give status 0; anything else wrong
// writes what and the usage to `err` and gives status 2.
[[nodiscard]] std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out,
                                                   std::ostream& err, SessionOptions& options);
