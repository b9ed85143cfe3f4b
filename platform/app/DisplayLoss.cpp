#include "platform/app/DisplayLoss.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <utility>

namespace app {

namespace {

using SetHandler = XIOErrorHandler (*)(XIOErrorHandler);

// A C callback has nowhere else to find it.
std::function<void()>& Last() {
    static std::function<void()> last;
    return last;
}

int DisplayLost(Display*) {
    std::fprintf(stderr, "grallow: the display has gone (the X server closed the connection)\n");
    std::fflush(stderr);
    try {
        if (Last()) Last()();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "grallow: an error while ending\n");
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // Not exit(): the atexit handlers and static destructors would talk to the dead display.
    ::_exit(1);
}

}  // namespace

void WhenDisplayLost(std::function<void()> last) {
    // The library SDL opened for its X11 driver: the same copy, so the handler is the one it uses.
    void* library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return;
    Last() = std::move(last);
    if (const auto set = reinterpret_cast<SetHandler>(::dlsym(library, "XSetIOErrorHandler"))) set(DisplayLost);
    // Kept open: the handler lives as long as the program.
}

}  // namespace app
