#include "shell/CommandLine.h"

#include <string_view>

namespace {

constexpr const char* Usage =
    "Usage: grallow [--gentle] [--no-auto-pause] | --help | --version\n"
    "A first-person survival game in a maze with a dinosaur on your trail.\n"
    "Keys: W A S D or the arrows walk, Shift sprints, Space jumps, the mouse looks round,\n"
    "P or Pause pauses, F1 shows the keys, Enter after the end starts a new game, F11 or Alt+Enter\n"
    "toggles full screen, Esc quits.\n"
    "A gamepad plays too: the left stick walks, the right stick looks, A jumps, a bumper sprints,\n"
    "Start pauses, Back shows the keys.\n"
    "  --gentle         a gentler game for a first try: the dinosaur only walks and bites\n"
    "                   half as often\n"
    "  --no-auto-pause  play on when the window loses the focus (it pauses by default)\n"
    "Settings (the window size, full screen) are kept in Setup.ini in the folder the game plays\n"
    "in, the controls (keys, mouse speed, invert, auto_pause, gentle) in Controls.ini beside it:\n"
    "the installed command plays in ${XDG_CONFIG_HOME:-~/.config}/grallow, the executable itself\n"
    "in the folder it is started from. A switch given here wins over Controls.ini.\n";

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    PlayerOptions ignored;
    return HandleCommandLine(argc, argv, out, err, ignored);
}

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                     PlayerOptions& options) {
    if (argc <= 1) return std::nullopt;
    PlayerOptions chosen = options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--gentle") {
            chosen.Gentle = true;
        } else if (arg == "--no-auto-pause") {
            chosen.AutoPause = false;
        } else {
            break;
        }
    }
    if (i == argc) {
        options = chosen;
        return std::nullopt;
    }
    if (i > 1) {
        err << "grallow: unknown option '" << argv[i] << "'\n" << Usage;
        return 2;
    }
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
