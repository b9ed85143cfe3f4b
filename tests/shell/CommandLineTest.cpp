// The program's options: the game plays with none, prints and ends on --help and --version, and
// refuses anything else with the usage and status 2.
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs HandleCommandLine on made-up argument lists and checks the status it returns, what it
// prints and the PlayerOptions it fills. An empty status means that the game goes on to play,
// while a number is the status to end with. One table drives the checks of status and text, a
// second one the checks of the switches, and the last test hands over a stream that has already
// failed.
struct Case {
    std::vector<const char*> args;  // after the program's name
    std::optional<int> status;
    const char* out;  // a part of stdout ("" for none)
    const char* err;  // a part of stderr ("" for none)
};

// The place of an option matters: "--gentle --help" ends with 2 because --help counts only as the
// first argument, and "--help --version" ends with 2 because nothing may follow it.
TEST(CommandLine, OptionsPrintAndEndWithTheirStatus) {
    const Case cases[] = {
        {{}, std::nullopt, "", ""},
        {{"--help"}, 0, "Usage: grallow [--gentle] [--no-auto-pause] | --help | --version\n", ""},
        {{"--help"}, 0, "--no-auto-pause  play on when the window loses the focus", ""},
        {{"--gentle"}, std::nullopt, "", ""},
        {{"--no-auto-pause", "--gentle"}, std::nullopt, "", ""},
        {{"--gentle", "--help"}, 2, "", "unknown option '--help'\nUsage:"},
        {{"--gentle", "x"}, 2, "", "unknown option 'x'"},
        {{"-h"}, 0, "Enter after the end starts a new game", ""},
        {{"--version"}, 0, "grallow " GRALLOW_VERSION "\n", ""},
        {{"--fullscreen"}, 2, "", "grallow: unknown option '--fullscreen'\nUsage: grallow"},
        {{"Setup.ini"}, 2, "", "unknown option 'Setup.ini'"},
        {{""}, 2, "", "unknown option ''"},
        {{"--help", "--version"}, 2, "", "unexpected argument '--version'\nUsage:"},
        {{"--version", "x"}, 2, "", "unexpected argument 'x'"},
    };
    for (const Case& c : cases) {
        // The program's name comes first, as in main, so the row without arguments calls with a
        // count of 1.
        std::vector<const char*> argv{"grallow"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::ostringstream out;
        std::ostringstream err;
        const std::string shown = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(HandleCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), c.status) << shown;
        EXPECT_NE(out.str().find(c.out), std::string::npos) << shown << ": " << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << shown << ": " << err.str();
        // Finding "" succeeds in any text, so the search above proves nothing for such a row; the
        // stream has to be compared as a whole.
        if (*c.out == '\0') {
            EXPECT_EQ(out.str(), "") << shown;
        }
        if (*c.err == '\0') {
            EXPECT_EQ(err.str(), "") << shown;
        }
    }
}

TEST(CommandLine, TheGameSwitchesSetThePlayersOptions) {
    struct Switches {
        std::vector<const char*> args;
        bool autoPause, gentle;
    };
    // In the last row --gentle comes before a bad option and Gentle still ends false: a refused
    // command line changes no option.
    for (const Switches& c : {Switches{{}, true, false}, Switches{{"--gentle"}, true, true},
                              Switches{{"--no-auto-pause"}, false, false},
                              Switches{{"--gentle", "--no-auto-pause"}, false, true},
                              Switches{{"--gentle", "--bogus"}, true, false}}) {
        std::vector<const char*> argv{"grallow"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::ostringstream out;
        std::ostringstream err;
        PlayerOptions options;
        (void)HandleCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, options);
        EXPECT_EQ(options.AutoPause, c.autoPause) << c.args.size();
        EXPECT_EQ(options.Gentle, c.gentle) << c.args.size();
    }
}

TEST(CommandLine, AnOutputThatCannotBeWrittenIsNotSuccess) {
    std::ostringstream out;
    // With badbit set beforehand, everything written to out fails, so the version never arrives.
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    const char* argv[] = {"grallow", "--version"};
    // 1 tells a failed output from wrong usage, which gives 2.
    EXPECT_EQ(HandleCommandLine(2, argv, out, err), 1);
}

}  // namespace
