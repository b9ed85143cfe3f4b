/*
 * Settles, before SDL's video starts, whether its Wayland driver can be left to run.
 * AvoidSeatlessWayland asks ChooseVideoDriver with the seat unknown and, only when that wants a
 * probe, has ProbeWaylandSeat look over a short-lived connection of its own. A second call with
 * the answer ends in an exception, an overriding driver hint with a notice, or no change.
 */
#include "platform/app/WaylandSeat.h"

#include <SDL2/SDL.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace app {

namespace {

struct DisplayClose {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
};
struct RegistryDestroy {
    void operator()(wl_registry* registry) const { wl_registry_destroy(registry); }
};

// Called during the roundtrip for each global the compositor announces; data points at the probe's
// local flag.
void NoteGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}
void ForgetGlobal(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener GlobalsListener{NoteGlobal, ForgetGlobal};

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

WaylandSeat ProbeWaylandSeat() {
    // An inherited socket can be connected to once: it is SDL's.
    if (std::getenv("WAYLAND_SOCKET") != nullptr) return WaylandSeat::Unknown;
    const std::unique_ptr<wl_display, DisplayClose> display(wl_display_connect(nullptr));
    if (!display) return WaylandSeat::Unknown;
    // Declared after the display so that it is destroyed first, while the connection is still
    // open.
    const std::unique_ptr<wl_registry, RegistryDestroy> registry(wl_display_get_registry(display.get()));
    if (!registry) return WaylandSeat::Unknown;
    bool seat = false;
    wl_registry_add_listener(registry.get(), &GlobalsListener, &seat);
    // The announcements arrive before the roundtrip's own reply, so a flag still false afterwards
    // means no seat. A failed roundtrip proves nothing and gives Unknown, which leaves the driver
    // choice alone.
    if (wl_display_roundtrip(display.get()) < 0) return WaylandSeat::Unknown;
    return seat ? WaylandSeat::Offered : WaylandSeat::Missing;
}

void AvoidSeatlessWayland() {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // SDL_VIDEODRIVER unless set in code
    const std::string requested = hint != nullptr ? hint : "";
    const std::string display = Env("DISPLAY");
    const std::string waylandDisplay = Env("WAYLAND_DISPLAY");
    if (!ChooseVideoDriver(requested, display, waylandDisplay).Probe) return;
    const VideoDriverChoice choice = ChooseVideoDriver(requested, display, waylandDisplay, ProbeWaylandSeat());
    if (!choice.Error.empty()) throw std::runtime_error(choice.Error);
    if (!choice.Override.empty()) {
        // Override priority is needed because SDL lets the SDL_VIDEODRIVER environment variable
        // win over a hint of lower priority.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, choice.Override.c_str(), SDL_HINT_OVERRIDE);
        std::fprintf(stderr, "%s\n", choice.Notice.c_str());
        std::fflush(stderr);
    }
}

}  // namespace app
