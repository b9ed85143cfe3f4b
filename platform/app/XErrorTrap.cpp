#include "platform/app/XErrorTrap.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace app {

namespace {

using SetHandler = XErrorHandler (*)(XErrorHandler);
using GetText = int (*)(Display*, int, char*, int);

// What the handler saw; a C callback has nowhere else to put it.
struct Caught {
    bool Any = false;
    char Text[160] = {};
    unsigned Major = 0;
    unsigned Minor = 0;
};
Caught caught;
GetText getText = nullptr;

int Record(Display* display, XErrorEvent* event) {
    if (!caught.Any) {
        caught.Any = true;
        caught.Major = event->request_code;
        caught.Minor = event->minor_code;
        if (getText != nullptr) getText(display, event->error_code, caught.Text, sizeof caught.Text);
    }
    return 0;
}

}  // namespace

XErrorTrap::XErrorTrap() {
    caught = {};
    // The library SDL opens for its X11 driver: the same copy, so the handler is the one it uses.
    library_ = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (library_ == nullptr) return;
    const auto set = reinterpret_cast<SetHandler>(::dlsym(library_, "XSetErrorHandler"));
    getText = reinterpret_cast<GetText>(::dlsym(library_, "XGetErrorText"));
    if (set != nullptr) previous_ = reinterpret_cast<void*>(set(Record));
}

XErrorTrap::~XErrorTrap() {
    if (library_ == nullptr) return;
    if (const auto set = reinterpret_cast<SetHandler>(::dlsym(library_, "XSetErrorHandler"))) {
        set(reinterpret_cast<XErrorHandler>(previous_));
    }
    getText = nullptr;
    ::dlclose(library_);
}

std::string XErrorTrap::FirstError() const {
    if (!caught.Any) return {};
    return std::string(caught.Text[0] != '\0' ? caught.Text : "X error") + " on request " + std::to_string(caught.Major) +
           "." + std::to_string(caught.Minor);
}

}  // namespace app
