// The program's options: the game plays with none, prints and ends on --help and --version, and
// refuses anything else with one line and status 2.
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the command-line parser in memory: arguments go in as an argv array, and the returned
// status, two string streams and an options object come out. An empty status means that the game
// goes on to play, while a number is the exit status to end with. A table of argument lists checks
// status and printed text, and later tests check the values stored for the session and the player.
// Each case starts with fresh options, so nothing set by one can hide a failure in another.
struct Case {
    std::vector<const char*> args;  // after the program's name
    std::optional<int> status;
    const char* out;  // a part of stdout ("" for none)
    const char* err;  // a part of stderr ("" for none)
};

TEST(CommandLine, OptionsPrintAndEndWithTheirStatus) {
    // Some rows fix which complaint wins or how it is worded. "--version x" is told about the
    // stray argument, not that --version goes alone. "--gentle --gen" is refused as '--gentle'
    // twice, so repeats are counted after a short form is resolved, and the full name is shown.
    // "--fullscreen=1" is reported without its value.
    const Case cases[] = {
        {{}, std::nullopt, "", ""},
        {{"--help"}, 0, "Usage: grallow [--gentle] [--no-auto-pause] [--no-start-screen] [--seed N] [--record FILE]\n",
         ""},
        {{"--help"}, 0, "play at once, without the start screen", ""},
        {{"--help"}, 0, "       grallow --help | --version\n", ""},
        {{"--help"}, 0, "--no-auto-pause  play on when the window loses the focus", ""},
        {{"--gentle"}, std::nullopt, "", ""},
        {{"--no-auto-pause", "--gentle"}, std::nullopt, "", ""},
        {{"--gen", "--no-a"}, std::nullopt, "", ""},  // getopt_long's unambiguous prefixes
        {{"--gentle", "--"}, std::nullopt, "", ""},
        {{"--"}, std::nullopt, "", ""},
        {{"-h"}, 0, "Enter after the end starts a new game", ""},
        {{"--version"}, 0, "grallow " GRALLOW_VERSION "\n", ""},
        {{"--vers"}, 0, "grallow " GRALLOW_VERSION "\n", ""},
        {{"--help"}, 0, "--seed N", ""},
        {{"--seed", "12", "--record", "a.rec"}, std::nullopt, "", ""},
        {{"--seed=12", "--record=a.rec"}, std::nullopt, "", ""},
        {{"--replay", "a.rec", "--check"}, std::nullopt, "", ""},
        {{"--no-auto-pause", "--replay", "a.rec"}, std::nullopt, "", ""},
        // Every mistake is one line with the way to the usage.
        {{"--fullscreen"}, 2, "", "grallow: unknown option '--fullscreen' (try 'grallow --help')\n"},
        {{"--fullscreen=1"}, 2, "", "grallow: unknown option '--fullscreen' (try"},
        {{"-x"}, 2, "", "grallow: unknown option '-x' (try"},
        {{"--re", "a.rec"}, 2, "", "'--re' is short for more than one option: --record, --replay (try"},
        {{"--gentle", "x"}, 2, "", "grallow: unexpected argument 'x' (try 'grallow --help')\n"},
        {{"Setup.ini"}, 2, "", "unexpected argument 'Setup.ini'"},
        {{""}, 2, "", "unexpected argument ''"},
        {{"--", "--gentle"}, 2, "", "unexpected argument '--gentle'"},
        {{"--replay", "a.rec", "extra"}, 2, "", "unexpected argument 'extra'"},
        {{"--gentle", "--help"}, 2, "", "grallow: --help and --version go alone (try"},
        {{"--help", "--version"}, 2, "", "--help and --version go alone"},
        {{"--seed", "3", "--help"}, 2, "", "--help and --version go alone"},
        {{"--version", "x"}, 2, "", "unexpected argument 'x'"},
        {{"--gentle=yes"}, 2, "", "grallow: '--gentle' takes no value (try"},
        {{"--seed"}, 2, "", "grallow: '--seed' needs a value (try"},
        {{"--gentle", "--record"}, 2, "", "'--record' needs a value"},
        {{"--seed", "-1"}, 2, "", "--seed takes a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed=-1"}, 2, "", "not '-1'"},
        {{"--seed", "4294967296"}, 2, "", "not '4294967296'"},
        {{"--seed", "12x"}, 2, "", "not '12x'"},
        {{"--seed="}, 2, "", "not ''"},
        {{"--seed", "1", "--seed", "2"}, 2, "", "'--seed' given twice"},
        {{"--gentle", "--gen"}, 2, "", "'--gentle' given twice"},
        {{"--record", ""}, 2, "", "'--record' needs a file name"},
        {{"--record="}, 2, "", "'--record' needs a file name"},
        {{"--check"}, 2, "", "--check goes with --replay FILE"},
        {{"--replay", "a.rec", "--seed", "3"}, 2, "", "no --seed, --record or --gentle with it"},
        {{"--replay", "a.rec", "--record", "b.rec"}, 2, "", "no --seed, --record or --gentle with it"},
        {{"--gentle", "--replay", "a.rec"}, 2, "", "no --seed, --record or --gentle with it"},
    };
    for (const Case& c : cases) {
        // The program's name fills argv[0], so the arguments under test start at index 1 as they
        // do in main.
        std::vector<const char*> argv{"grallow"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::ostringstream out;
        std::ostringstream err;
        // The row without arguments has no args[0] to read, hence the guard. Only the first
        // argument labels a failure, so rows that start alike, such as the --help ones, are told
        // apart by the printed output.
        const std::string shown = c.args.empty() ? "(none)" : c.args[0];
        CommandLineOptions options;
        // The comparison keeps an empty status apart from 0: a plain start that returned 0 would
        // fail here, since 0 means print and end.
        EXPECT_EQ(HandleCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, options), c.status) << shown;
        EXPECT_NE(out.str().find(c.out), std::string::npos) << shown << ": " << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << shown << ": " << err.str();
        // Searching for "" succeeds in any text, so the find above proves nothing for such a row.
        // Silence has to be checked by comparing the whole stream.
        if (*c.out == '\0') {
            EXPECT_EQ(out.str(), "") << shown;
        }
        if (*c.err == '\0') {
            EXPECT_EQ(err.str(), "") << shown;
        } else {
            const std::string said = err.str();
            // Many rows give only a piece of the message, so a second line after it would slip
            // past the search. Counting line ends catches that, and a missing final one too.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << shown << ": " << said;
        }
    }
}

TEST(CommandLine, SessionOptionsAreRead) {
    // 4294967295 is the largest seed accepted; the table above has 4294967296, one more, refused.
    const char* argv[] = {"grallow", "--record", "game.rec", "--seed", "4294967295"};
    std::ostringstream out;
    std::ostringstream err;
    CommandLineOptions options;
    EXPECT_EQ(HandleCommandLine(5, argv, out, err, options), std::nullopt);
    EXPECT_EQ(options.Session.Seed, 4294967295u);
    EXPECT_EQ(options.Session.Record, "game.rec");
    EXPECT_TRUE(options.Session.Replay.empty());
    EXPECT_FALSE(options.Session.Check);
    // --check comes before the --replay it depends on, so whether the two go together can only be
    // judged once the whole line is read.
    const char* replay[] = {"grallow", "--check", "--replay", "x.rec"};
    CommandLineOptions played;
    EXPECT_EQ(HandleCommandLine(4, replay, out, err, played), std::nullopt);
    EXPECT_EQ(played.Session.Replay, "x.rec");
    EXPECT_TRUE(played.Session.Check);
    // Seed is empty when not given, which keeps "no seed" distinct from 0, itself a valid seed.
    EXPECT_FALSE(played.Session.Seed);
    const char* joined[] = {"grallow", "--seed=7", "--record=g.rec"};
    CommandLineOptions options2;
    EXPECT_EQ(HandleCommandLine(3, joined, out, err, options2), std::nullopt);
    EXPECT_EQ(options2.Session.Seed, 7u);
    EXPECT_EQ(options2.Session.Record, "g.rec");
    // A refused command line leaves the options as they were.
    const char* wrong[] = {"grallow", "--seed", "5", "--check"};
    CommandLineOptions untouched;
    // "--seed 5" is good by itself and stands before the lone --check that spoils the line. The
    // seed must still be unset afterwards, so values may reach the caller's options only when the
    // whole line is accepted.
    EXPECT_EQ(HandleCommandLine(4, wrong, out, err, untouched), 2);
    EXPECT_FALSE(untouched.Session.Seed);
}

TEST(CommandLine, TheGameSwitchesSetThePlayersOptions) {
    struct Switches {
        std::vector<const char*> args;
        bool autoPause, gentle;
        // True unless a row says otherwise, so only the --no-start-screen row needs a fourth
        // value.
        bool startScreen = true;
    };
    // The first row pins the defaults: auto-pause on, gentle off. The --bogus row expects the same
    // defaults although --gentle comes first, because a refused line changes nothing; its status
    // is not looked at here.
    for (const Switches& c : {Switches{{}, true, false}, Switches{{"--gentle"}, true, true},
                              Switches{{"--no-auto-pause"}, false, false},
                              Switches{{"--gentle", "--no-auto-pause"}, false, true},
                              Switches{{"--gentle", "--bogus"}, true, false},
                              Switches{{"--seed", "2", "--no-auto-pause", "--gentle"}, false, true},
                              Switches{{"--no-start-screen", "--gentle"}, true, true, false}}) {
        std::vector<const char*> argv{"grallow"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::ostringstream out;
        std::ostringstream err;
        CommandLineOptions options;
        (void)HandleCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, options);
        // The label is the number of arguments, which several rows share, so the option that
        // failed helps to find the row.
        EXPECT_EQ(options.Player.AutoPause, c.autoPause) << c.args.size();
        EXPECT_EQ(options.Player.Gentle, c.gentle) << c.args.size();
        EXPECT_EQ(options.Player.StartScreen, c.startScreen) << c.args.size();
    }
}

TEST(CommandLine, AnOutputThatCannotBeWrittenIsNotSuccess) {
    std::ostringstream out;
    // With badbit set before the call, everything written to the stream is dropped, as with an
    // output that fails from the start.
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    const char* argv[] = {"grallow", "--version"};
    CommandLineOptions options;
    // --version normally ends with 0. The lost output turns that into 1, kept apart from the 2 of
    // a mistaken command line, so a calling script can tell the two failures apart.
    EXPECT_EQ(HandleCommandLine(2, argv, out, err, options), 1);
}

}  // namespace
