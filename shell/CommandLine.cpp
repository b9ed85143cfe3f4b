#include "shell/CommandLine.h"

#include <charconv>
#include <string>
#include <string_view>

namespace {

constexpr const char* Usage =
    "Usage: grallow [--gentle] [--no-auto-pause] [--no-start-screen] [--seed N] [--record FILE]\n"
    "       grallow [--no-auto-pause] --replay FILE [--check]\n"
    "       grallow --help | --version\n"
    "A first-person survival game in a maze with a dinosaur on your trail.\n"
    "Keys: W A S D or the arrows walk, Shift sprints, Space jumps, the mouse looks round,\n"
    "P or Pause pauses, F1 shows the keys, Enter after the end starts a new game, F11 or Alt+Enter\n"
    "toggles full screen, Esc quits.\n"
    "A gamepad plays too: the left stick walks, the right stick looks, A jumps, a bumper sprints,\n"
    "Start pauses, Back shows the keys.\n"
    "  --gentle         a gentler game for a first try: the dinosaur only walks and bites\n"
    "                   half as often\n"
    "  --no-auto-pause  play on when the window loses the focus (it pauses by default)\n"
    "  --no-start-screen\n"
    "                   play at once, without the start screen (for scripts)\n"
    "  --seed N         play world N (0 to 4294967295) in every game; without it each game is a\n"
    "                   new world\n"
    "  --record FILE    write the game to FILE as it is played (each game's world and rules and\n"
    "                   every step's keys and mouse), to be played back with --replay\n"
    "  --replay FILE    play FILE back in the window; the keys only pause, show the keys and quit\n"
    "  --check          with --replay: no window, as fast as it goes; prints the end state's\n"
    "                   digest\n"
    "Settings (the window size, full screen) are kept in Setup.ini in the folder the game plays\n"
    "in, the controls (keys, mouse speed, invert, auto_pause, gentle) in Controls.ini beside it:\n"
    "the installed command plays in ${XDG_CONFIG_HOME:-~/.config}/grallow (a relative\n"
    "XDG_CONFIG_HOME is ignored), the executable itself in the folder it is started from. A\n"
    "switch given here wins over Controls.ini.\n";

std::optional<std::uint32_t> ParseSeed(std::string_view text) {
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return seed;
}

// What is wrong with the game's switches, or nothing.
std::optional<std::string> ReadSwitches(int argc, const char* const* argv, CommandLineOptions& options) {
    enum Switch { Gentle, NoAutoPause, NoStartScreen, Seed, Record, Replay, Check, Count };
    constexpr std::string_view Names[Count] = {"--gentle", "--no-auto-pause", "--no-start-screen", "--seed",
                                               "--record", "--replay",        "--check"};
    bool seen[Count] = {};
    SessionOptions& session = options.Session;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        int which = 0;
        while (which < Count && arg != Names[which]) ++which;
        if (which == Count) return "unknown option '" + std::string(arg) + "'";
        if (seen[which]) return "'" + std::string(arg) + "' given twice";
        seen[which] = true;
        if (which == Gentle || which == NoAutoPause || which == NoStartScreen || which == Check) {
            if (which == Gentle) options.Player.Gentle = true;
            if (which == NoAutoPause) options.Player.AutoPause = false;
            if (which == NoStartScreen) options.Player.StartScreen = false;
            if (which == Check) session.Check = true;
            continue;
        }
        if (i + 1 >= argc) return "'" + std::string(arg) + "' needs a value";
        const std::string_view value = argv[++i];
        if (which == Seed) {
            const std::optional<std::uint32_t> seed = ParseSeed(value);
            if (!seed) return "--seed takes a whole number from 0 to 4294967295, not '" + std::string(value) + "'";
            session.Seed = seed;
        } else {
            if (value.empty()) return "'" + std::string(arg) + "' needs a file name";
            (which == Record ? session.Record : session.Replay) = std::string(value);
        }
    }
    if (session.Check && session.Replay.empty()) return "--check goes with --replay FILE";
    // The recording says which worlds and rules its games had; another choice could only be ignored.
    if (!session.Replay.empty() && (session.Seed || !session.Record.empty() || options.Player.Gentle)) {
        return "--replay takes its worlds, rules and steps from the recording: no --seed, --record or --gentle "
               "with it";
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                     CommandLineOptions& options) {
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
        CommandLineOptions read = options;
        const std::optional<std::string> wrong = ReadSwitches(argc, argv, read);
        if (!wrong) {
            options = read;
            return std::nullopt;
        }
        err << "grallow: " << *wrong << "\n";
    }
    err << Usage;
    return 2;
}
