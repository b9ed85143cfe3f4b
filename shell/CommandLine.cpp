#include "shell/CommandLine.h"

#include <getopt.h>

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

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
    "A value follows its switch after a space or '=' (--seed=7); -- ends the switches.\n"
    "Settings (the window size, full screen) are kept in Setup.ini in the folder the game plays\n"
    "in, the controls (keys, mouse speed, invert, auto_pause, gentle) in Controls.ini beside it:\n"
    "the installed command plays in ${XDG_CONFIG_HOME:-~/.config}/grallow (a relative\n"
    "XDG_CONFIG_HOME is ignored), the executable itself in the folder it is started from. A\n"
    "switch given here wins over Controls.ini.\n";

// Accepts decimal digits and nothing else. from_chars stops at the first character it can't use,
// so "12x" leaves `end` short of the text's end and is refused; a sign or a leading space gives an
// error, as does 4294967296, one past the type's range.
std::optional<std::uint32_t> ParseSeed(std::string_view text) {
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return seed;
}

enum Switch { Help, Version, Gentle, NoAutoPause, NoStartScreen, Seed, Record, Replay, Check, Count };

// The one list of the program's switches, in the order of Switch; getopt_long gives a switch's
// place plus one (0 is its answer for no switch of ours), and takes an unambiguous prefix of a name.
constexpr option Switches[] = {
    {"help", no_argument, nullptr, Help + 1},
    {"version", no_argument, nullptr, Version + 1},
    {"gentle", no_argument, nullptr, Gentle + 1},
    {"no-auto-pause", no_argument, nullptr, NoAutoPause + 1},
    {"no-start-screen", no_argument, nullptr, NoStartScreen + 1},
    {"seed", required_argument, nullptr, Seed + 1},
    {"record", required_argument, nullptr, Record + 1},
    {"replay", required_argument, nullptr, Replay + 1},
    {"check", no_argument, nullptr, Check + 1},
    {nullptr, 0, nullptr, 0},
};

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// An unknown switch, or a prefix of more than one.
std::string UnknownLongSwitch(std::string_view given) {
    std::string matches;
    for (const option& o : Switches) {
        if (o.name != nullptr && given.size() > 2 && std::string_view(o.name).starts_with(given.substr(2))) {
            matches += (matches.empty() ? "" : ", ") + std::string("--") + o.name;
        }
    }
    if (matches.find(',') != std::string::npos) return Quoted(given) + " is short for more than one option: " + matches;
    return "unknown option " + Quoted(given);
}

// What one command line asks for: which switches it gives, and the options they set.
struct ReadLine {
    bool Seen[Count] = {};
    CommandLineOptions Options;
};

// Reads argv with getopt_long into `read`; what is wrong, or nothing.
std::optional<std::string> ReadSwitches(int argc, const char* const* argv, ReadLine& read) {
    // getopt_long wants writable pointers; with '+' it never reorders them, and it never writes
    // through them.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) args.push_back(const_cast<char*>(argv[i]));
    args.push_back(nullptr);
    opterr = 0;  // the messages are ours
    optind = 0;  // 0, not 1: glibc starts afresh on every command line
    SessionOptions& session = read.Options.Session;
    // '+': the switches end at the first word that is not one, whatever POSIXLY_CORRECT says;
    // ':': a missing value is told apart from an unknown switch.
    for (int c; (c = getopt_long(argc, args.data(), "+:h", Switches, nullptr)) != -1;) {
        if (c == '?' && optopt == 0) {
            const std::string_view given = args[optind - 1];
            return UnknownLongSwitch(given.substr(0, given.find('=')));
        }
        if (c == '?' && optopt > Count) return "unknown option " + Quoted(std::string("-") + char(optopt));
        const int which = c == 'h' ? Help : (c == '?' || c == ':' ? optopt : c) - 1;
        const std::string name = Quoted(std::string("--") + Switches[which].name);
        if (c == '?') return name + " takes no value";
        if (c == ':') return name + " needs a value";
        if (read.Seen[which]) return name + " given twice";
        read.Seen[which] = true;
        switch (which) {
            case Gentle: read.Options.Player.Gentle = true; break;
            case NoAutoPause: read.Options.Player.AutoPause = false; break;
            case NoStartScreen: read.Options.Player.StartScreen = false; break;
            case Check: session.Check = true; break;
            case Seed:
                session.Seed = ParseSeed(optarg);
                if (!session.Seed) return "--seed takes a whole number from 0 to 4294967295, not " + Quoted(optarg);
                break;
            case Record:
            case Replay:
                if (*optarg == '\0') return name + " needs a file name";
                (which == Record ? session.Record : session.Replay) = optarg;
                break;
            default: break;
        }
    }
    // The game takes no file or word of its own: one left over is a mistake, even after --.
    if (optind < argc) return "unexpected argument " + Quoted(argv[optind]);
    if ((read.Seen[Help] || read.Seen[Version]) && argc > 2) return "--help and --version go alone";
    if (session.Check && session.Replay.empty()) return "--check goes with --replay FILE";
    // The recording says which worlds and rules its games had; another choice could only be ignored.
    if (!session.Replay.empty() && (session.Seed || !session.Record.empty() || read.Options.Player.Gentle)) {
        return "--replay takes its worlds, rules and steps from the recording: no --seed, --record or --gentle "
               "with it";
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                     CommandLineOptions& options) {
    ReadLine read;
    read.Options = options;
    if (const std::optional<std::string> wrong = ReadSwitches(argc, argv, read)) {
        err << "grallow: " << *wrong << " (try 'grallow --help')\n";
        return 2;
    }
    if (read.Seen[Help] || read.Seen[Version]) {
        if (read.Seen[Help]) {
            out << Usage;
        } else {
            out << "grallow " << GRALLOW_VERSION << "\n";
        }
        // A full disk or a closed pipe is not success.
        out.flush();
        return out ? 0 : 1;
    }
    options = read.Options;
    return std::nullopt;
}
