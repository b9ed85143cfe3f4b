#include "shell/CommandLine.h"

#include <charconv>
#include <string>
#include <string_view>

namespace {

constexpr const char* Usage =
    "Usage: grallow [--help | --version]\n"
    "       grallow [--seed N] [--record FILE]\n"
    "       grallow --replay FILE [--check]\n"
    "A first-person survival game in a maze with a dinosaur on your trail.\n"
    "Keys: W A S D or the arrows walk, Shift sprints, Space jumps, the mouse looks round,\n"
    "Enter after the end starts a new game, Esc quits.\n"
    "  --seed N        play world N (0 to 4294967295) in every game; without it each game is a\n"
    "                  new world\n"
    "  --record FILE   write the game to FILE as it is played (each game's world and every step's\n"
    "                  keys and mouse), to be played back with --replay\n"
    "  --replay FILE   play FILE back in the window; the keys only quit\n"
    "  --check         with --replay: no window, as fast as it goes; prints the end state's digest\n"
    "Settings (the window size) are kept in Setup.ini in the folder the game plays in: the\n"
    "installed command plays in ${XDG_CONFIG_HOME:-~/.config}/grallow, the executable itself in\n"
    "the folder it is started from.\n";

std::optional<std::uint32_t> ParseSeed(std::string_view text) {
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return seed;
}

// What is wrong with the session options, or nothing.
std::optional<std::string> ReadSessionOptions(int argc, const char* const* argv, SessionOptions& options) {
    bool seen[4] = {};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const std::string_view names[] = {"--seed", "--record", "--replay", "--check"};
        int which = -1;
        for (int n = 0; n < 4; ++n) {
            if (arg == names[n]) which = n;
        }
        if (which < 0) return "unknown option '" + std::string(arg) + "'";
        if (seen[which]) return "'" + std::string(arg) + "' given twice";
        seen[which] = true;
        if (which == 3) {
            options.Check = true;
            continue;
        }
        if (i + 1 >= argc) return "'" + std::string(arg) + "' needs a value";
        const std::string_view value = argv[++i];
        if (which == 0) {
            const std::optional<std::uint32_t> seed = ParseSeed(value);
            if (!seed) return "--seed takes a whole number from 0 to 4294967295, not '" + std::string(value) + "'";
            options.Seed = seed;
        } else {
            if (value.empty()) return "'" + std::string(arg) + "' needs a file name";
            (which == 1 ? options.Record : options.Replay) = std::string(value);
        }
    }
    if (options.Check && options.Replay.empty()) return "--check goes with --replay FILE";
    if (!options.Replay.empty() && (options.Seed || !options.Record.empty())) {
        return "--replay takes its worlds and steps from the recording: no --seed or --record with it";
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                     SessionOptions& options) {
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
        SessionOptions read;
        const std::optional<std::string> wrong = ReadSessionOptions(argc, argv, read);
        if (!wrong) {
            options = read;
            return std::nullopt;
        }
        err << "grallow: " << *wrong << "\n";
    }
    err << Usage;
    return 2;
}
