// Which SDL video driver to start, from what was asked for and what the Wayland compositor offers.
// SDL 2's Wayland video driver (2.26 in Debian 12, and still 2.30) takes the seat for granted: on a
// compositor that offers none, such as weston's headless backend, its start writes through a null
// pointer and the game dies of SIGSEGV before any window. No SDL here: the rules are tested alone.
#pragma once

#include <string>

namespace app {

enum class WaylandSeat {
    Unknown,  // not asked, no compositor answers, or its socket is SDL's to use
    Offered,
    Missing,
};

struct VideoDriverChoice {
    bool Probe = false;    // SDL may try Wayland: ask the compositor about its seat first
    std::string Override;  // a driver list to hand SDL instead of the one asked for ("" keeps it)
    std::string Notice;    // a line for stderr saying what changed and why ("" says nothing)
    std::string Error;     // the start cannot go on: the reason ("" when it can)
};

// requested: the SDL_VIDEODRIVER list (comma-separated, may be empty); display, waylandDisplay:
// $DISPLAY and $WAYLAND_DISPLAY ("" when unset). Called with the seat unknown it says whether to
// probe; called again with the probe's answer it says what to do.
[[nodiscard]] VideoDriverChoice ChooseVideoDriver(const std::string& requested, const std::string& display,
                                                  const std::string& waylandDisplay,
                                                  WaylandSeat seat = WaylandSeat::Unknown);

}  // namespace app
