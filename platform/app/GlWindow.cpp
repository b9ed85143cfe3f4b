#include "platform/app/GlWindow.h"

#include "platform/app/WaylandSeat.h"
#include "platform/app/XErrorTrap.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace app {

namespace {

// Call it straight after the failed SDL call: the reason is read from SDL_GetError here, and
// another SDL call in between could replace it.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

}  // namespace

void RequestGlAttributes(int windowSamples) {
    // SDL keeps attributes between windows, so those set for an earlier one are dropped first.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, windowSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, windowSamples);
}

namespace {

// SDL's drivers that open no visible window.
bool DrawsNowhere(const char* driver) {
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

constexpr const char* kNoDriver = "no OpenGL 3.3 driver";

// The GL library and its driver, loaded and tried before the window: a driver that cannot be
// loaded makes the X server refuse GLX requests, which would otherwise end the game in Xlib.
void RequireGlDriver() {
    // The trap has to stand before the library loads, because the refusals it collects come while
    // the driver is being tried.
    const XErrorTrap trap;
    const bool loaded = SDL_GL_LoadLibrary(nullptr) == 0;
    const std::string refused = trap.FirstError();
    if (loaded) SDL_GL_UnloadLibrary();  // the window loads it again for itself
    // After a failed load nothing was unloaded, so SDL_GetError still holds the loader's reason.
    if (!loaded) Fail(kNoDriver);
    // Loading can succeed although the X server refused a request; SDL then has no reason to give,
    // so the trapped text goes into the message.
    if (!refused.empty()) {
        throw std::runtime_error(std::string(kNoDriver) + ": the X server refused a GL context (" + refused +
                                 "); is the GL driver installed?");
    }
}

// Needs the video subsystem running: before that SDL reports no driver, and a null driver counts
// as a visible one here.
void RequireVisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!DrawsNowhere(driver) || std::getenv("SDL_VIDEODRIVER") != nullptr) return;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An unset variable is shown as empty text, since appending a null pointer to a std::string is
    // undefined.
    throw std::runtime_error(std::string("no display to show the window on (DISPLAY=\"") + (display ? display : "") +
                             "\", WAYLAND_DISPLAY=\"" + (wayland ? wayland : "") +
                             "\"): start the game from a desktop session");
}

}  // namespace

SdlVideo::SdlVideo() {
    // SDL picks its video driver during the initialisation below, so anything meant to sway that
    // choice must come first.
    AvoidSeatlessWayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("SDL video could not start");
}

SdlVideo::~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

GlWindow::GlWindow(const WindowOptions& options) {
    if (options.RequireDisplay) RequireVisibleDriver();
    RequestGlAttributes(0);  // the window's own buffer has no samples: they live in the offscreen frame
    RequireGlDriver();
    Uint32 flags = SDL_WINDOW_OPENGL | (options.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_.reset(SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.Width, options.Height, flags));
    if (!window_) Fail("the window could not be opened");
    if (options.Resizable) {
        minWidth_ = options.MinWidth;
        minHeight_ = options.MinHeight;
        SDL_SetWindowMinimumSize(window_.get(), minWidth_, minHeight_);
    }
    context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) Fail("no OpenGL 3.3 core context with a 24-bit depth buffer");
    if (SDL_GL_MakeCurrent(window_.get(), context_.get()) != 0) Fail("the OpenGL context could not be made current");
    if (epoxy_gl_version() < 33) {
        throw std::runtime_error("OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                                 std::to_string(epoxy_gl_version() % 10) + " is too old: 3.3 core is needed");
    }
    requestedSamples_ = options.Samples;
}

// Members go in reverse order of declaration: the context, then its window, then SDL video.
// Reordering them in the class would break this.
GlWindow::~GlWindow() = default;

int GlWindow::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_.get(), &w, &h);
    return w;
}

int GlWindow::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_.get(), &w, &h);
    return h;
}

int GlWindow::ClientWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return w;
}

int GlWindow::ClientHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return h;
}

bool GlWindow::SetFullScreen(bool on) {
    // A screen smaller than the windowed minimum is still filled, not overhung. Only then is the
    // minimum let go: setting it again resizes the window to the size SDL last heard of, which
    // just after leaving full screen can still be the screen's, and the window then stays that big.
    if (on && minWidth_ > 0 && !minimumLetGo_) {
        SDL_DisplayMode desktop{};
        const int display = SDL_GetWindowDisplayIndex(window_.get());
        if (display >= 0 && SDL_GetDesktopDisplayMode(display, &desktop) == 0 &&
            (desktop.w < minWidth_ || desktop.h < minHeight_)) {
            SDL_SetWindowMinimumSize(window_.get(), 1, 1);
            minimumLetGo_ = true;
        }
    }
    const bool done = SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    if ((!on || !done) && minimumLetGo_) {
        SDL_SetWindowMinimumSize(window_.get(), minWidth_, minHeight_);
        minimumLetGo_ = false;
    }
    return done;
}

bool GlWindow::IsFullScreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so the whole mask is
    // compared; a nonzero test would also accept full screen with a changed display mode.
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool GlWindow::CanBeSeen() const {
    return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

// The interval belongs to the current GL context, so this window's context must be current.
bool GlWindow::SetSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

void GlWindow::Swap() { SDL_GL_SwapWindow(window_.get()); }

}  // namespace app
