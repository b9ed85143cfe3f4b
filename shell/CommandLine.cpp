#include "shell/CommandLine.h"

#include <string_view>

namespace {

constexpr const char* Usage =
    "Usage: grallow [--help | --version]\n"
    "A first-person survival game in a maze with a dinosaur on your trail.\n"
    "Keys: W A S D or the arrows walk, Shift sprints, Space jumps, the mouse looks round,\n"
    "Enter after the end starts a new game, Esc quits.\n"
    "Settings (the window size) are kept in Setup.ini in the folder the game plays in: the\n"
    "installed command plays in ${XDG_CONFIG_HOME:-~/.config}/grallow (a relative\n"
    "XDG_CONFIG_HOME is ignored), the executable itself in the folder it is started from.\n";

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    if (argc <= 1) return std::nullopt;
    const std::string_view first = argv[1];
    const bool help = first == "--help" || first == "-h";
    const bool version = first == "--version";
    if (argc == 2 && (help || version)) {
        if (help) {
            out << Usage;
        } else {
            out << "grallow " << GRALLOW_VERSION << "\n";
        }
        // A full disk or a closed pipe is not success.
        out.flush();
        return out ? 0 : 1;
    }
    if (help || version) {
        err << "grallow: unexpected argument '" << argv[2] << "'\n";
    } else {
        err << "grallow: unknown option '" << first << "'\n";
    }
    err << Usage;
    return 2;
}
