// The X server going away under the game (killed, a lost connection): Xlib calls its I/O error
// handler and would end the process there with its raw "XIO: fatal IO error". The game's own
// last words run first instead, so that what can be kept is kept.
#pragma once

#include <functional>

namespace app {

// From now on, when the display's connection breaks: "grallow: the display has gone (the X
// server closed the connection)" on stderr, then `last` (nothing of the display may be used in
// it; an exception it throws is said and let go), then the end with status 1. Does nothing when
// libX11 is not in use (another video driver).
void WhenDisplayLost(std::function<void()> last);

}  // namespace app
