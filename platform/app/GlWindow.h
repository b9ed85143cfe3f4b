// An SDL2 window with its OpenGL 3.3 core context: 24-bit depth, double buffer. The window's own
// buffer has no samples: the renderer draws into a multisampled offscreen frame of the size the
// options ask for and resolves it into the window before the swap.
#pragma once

#include "platform/app/SdlHandles.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace app {

// SDL's video subsystem for as long as the object lives.
class SdlVideo {
public:
    SdlVideo();  // throws std::runtime_error with SDL's reason
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

// Asks SDL for what the next GL window gets: a 3.3 core context, double buffer, 8-bit RGBA, 24-bit
// depth, and `windowSamples` samples in the window's own buffer (0: none).
void RequestGlAttributes(int windowSamples);

struct WindowOptions {
    std::string Title = "kelmar";
    int Width = 800;   // client size in pixels
    int Height = 600;
    bool Hidden = false;  // tests and tools draw without showing the window
    int Samples = 4;      // multisampling of the drawing; 0 for none
    // A window the player must see. When no display answers, SDL quietly falls back to drivers
    // that draw nowhere (offscreen, dummy); such a window is refused unless SDL_VIDEODRIVER asked
    // for that driver by name.
    bool RequireDisplay = false;
};

class GlWindow {
public:
    // Opens the window centred on the desktop and makes its context current. Throws
    // std::runtime_error saying what failed when the window or a GL 3.3 core context cannot be made.
    explicit GlWindow(const WindowOptions& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    [[nodiscard]] SDL_Window* Handle() const { return window_.get(); }
    // Drawable size in pixels (may differ from the client size on high-density screens).
    [[nodiscard]] int DrawableWidth() const;
    [[nodiscard]] int DrawableHeight() const;
    // The samples per pixel the options ask for; the offscreen frame says what the driver gives.
    [[nodiscard]] int RequestedSamples() const { return requestedSamples_; }

    // False while the window is minimised or hidden: what is drawn then is never seen.
    [[nodiscard]] bool CanBeSeen() const;

    // True when the driver accepted the interval (1 = wait for the vertical retrace).
    [[nodiscard]] bool SetSwapInterval(int interval);
    // Shows the back buffer.
    void Swap();

private:
    SdlVideo video_;
    app::SdlWindowPtr window_;
    app::GlContextPtr context_;
    int requestedSamples_ = 0;
};

}  // namespace app
