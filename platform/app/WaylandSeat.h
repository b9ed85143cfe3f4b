// Keeps SDL away from a Wayland compositor without a seat (VideoDriverChoice.h says why): the
// compositor is asked first, and a missing seat becomes a message and a fallback to X11.
#pragma once

#include "platform/app/VideoDriverChoice.h"

namespace app {

// Asks the compositor at $WAYLAND_DISPLAY (wayland-0 when unset) whether it offers a wl_seat.
[[nodiscard]] WaylandSeat ProbeWaylandSeat();

// Before SDL's video starts: probes when SDL may try Wayland, then overrides the driver with a
// notice on stderr, or throws std::runtime_error when nothing else can show the game.
void AvoidSeatlessWayland();

}  // namespace app
