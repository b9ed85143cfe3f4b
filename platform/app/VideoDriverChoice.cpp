#include "platform/app/VideoDriverChoice.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace app {

namespace {

// SDL compares driver names without regard to case; spaces are not part of them.
std::vector<std::string> DriverNames(const std::string& list) {
    std::vector<std::string> names;
    std::string name;
    for (const char c : list + ",") {
        if (c == ',') {
            if (!name.empty()) names.push_back(name);
            name.clear();
        } else if (c != ' ') {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return names;
}

std::string Named(const char* variable, const std::string& value) {
    return std::string(variable) + "=\"" + value + "\"";
}

}  // namespace

VideoDriverChoice ChooseVideoDriver(const std::string& requested, const std::string& display,
                                    const std::string& waylandDisplay, WaylandSeat seat) {
    VideoDriverChoice choice;
    const std::vector<std::string> names = DriverNames(requested);
    const auto wayland = std::find(names.begin(), names.end(), "wayland");
    const auto x11 = std::find(names.begin(), names.end(), "x11");
    // SDL's own order tries X11 first, so Wayland comes into play when no X display is named, or
    // when the list asks for Wayland before an X11 that could answer.
    if (names.empty()) {
        choice.Probe = display.empty();
    } else {
        choice.Probe = wayland != names.end() && (display.empty() || x11 == names.end() || wayland < x11);
    }
    if (!choice.Probe || seat != WaylandSeat::Missing) return choice;

    const std::string compositor = "the Wayland compositor (" + Named("WAYLAND_DISPLAY", waylandDisplay) +
                                   ") offers no seat (no keyboard, no mouse), which SDL's Wayland driver "
                                   "cannot start without";
    if (display.empty()) {
        choice.Error = compositor + ", and there is no X display to play on instead (" + Named("DISPLAY", display) +
                       "): start the game in a desktop session, or through XWayland";
    } else {
        choice.Override = "x11";
        choice.Notice = compositor + ": playing through X11 (" + Named("DISPLAY", display) + ") instead";
    }
    return choice;
}

}  // namespace app
