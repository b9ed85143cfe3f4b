// The program's options: --help and --version print and end; the game itself takes none.
#pragma once

#include <optional>
#include <ostream>

// Reads argv. With no options: nothing (the game plays). --help (-h) writes the usage and
// --version the version to `out` and give status 0; anything else writes what was wrong and the
// usage to `err` and gives status 2.
[[nodiscard]] std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out,
                                                   std::ostream& err);
