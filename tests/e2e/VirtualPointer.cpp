// A mouse for a Wayland compositor without input devices (wlroots' virtual-pointer protocol), as
// xdotool is one for an X server: reads "move DX DY" lines from stdin and sends each as relative
// motion; the pointer lives until stdin ends. Prints "ready" once the compositor has it.
//   grallow_virtual_pointer < commands
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The protocol's interfaces, spelled out here: Debian 12 ships no XML for it to generate them from.
// Only the requests this tool sends are listed, in the protocol's order.
extern const wl_interface VirtualPointerInterface;
const wl_interface* CreateTypes[] = {&wl_seat_interface, &VirtualPointerInterface};
const wl_interface* NoTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_message ManagerRequests[] = {{"create_virtual_pointer", "?on", CreateTypes}};
const wl_interface ManagerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 1, ManagerRequests, 0, nullptr};
const wl_message PointerRequests[] = {
    {"motion", "uff", NoTypes},         {"motion_absolute", "uuuuu", NoTypes}, {"button", "uuu", NoTypes},
    {"axis", "uuf", NoTypes},           {"frame", "", NoTypes},
};
const wl_interface VirtualPointerInterface = {"zwlr_virtual_pointer_v1", 1, 5, PointerRequests, 0, nullptr};
constexpr uint32_t CreateOpcode = 0, MotionOpcode = 0, FrameOpcode = 4;

struct Globals {
    wl_seat* Seat = nullptr;
    wl_proxy* Manager = nullptr;
};

void NoteGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->Seat == nullptr) {
        globals->Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, ManagerInterface.name) == 0) {
        globals->Manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &ManagerInterface, 1));
    }
}
void ForgetGlobal(void*, wl_registry*, uint32_t) {}
const wl_registry_listener GlobalsListener{NoteGlobal, ForgetGlobal};

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "grallow_virtual_pointer: no Wayland compositor answers\n");
        return 1;
    }
    Globals globals;
    wl_registry_add_listener(wl_display_get_registry(display), &GlobalsListener, &globals);
    wl_display_roundtrip(display);
    if (globals.Seat == nullptr || globals.Manager == nullptr) {
        std::fprintf(stderr, "grallow_virtual_pointer: the compositor offers no seat or no virtual pointers\n");
        return 1;
    }
    wl_proxy* pointer = wl_proxy_marshal_flags(globals.Manager, CreateOpcode, &VirtualPointerInterface, 1, 0,
                                               globals.Seat, nullptr);
    wl_display_roundtrip(display);
    std::printf("ready\n");
    std::fflush(stdout);

    uint32_t time = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string verb;
        double dx = 0, dy = 0;
        if (!(words >> verb >> dx >> dy) || verb != "move") {
            std::fprintf(stderr, "grallow_virtual_pointer: not \"move DX DY\": %s\n", line.c_str());
            continue;
        }
        time += 16;
        wl_proxy_marshal_flags(pointer, MotionOpcode, nullptr, 1, 0, time, wl_fixed_from_double(dx),
                               wl_fixed_from_double(dy));
        wl_proxy_marshal_flags(pointer, FrameOpcode, nullptr, 1, 0);
        wl_display_roundtrip(display);
    }
    wl_display_disconnect(display);
    return 0;
}
