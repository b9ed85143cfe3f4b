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
    // The player and the window manager may resize it, never below MinWidth x MinHeight; the
    // window's own buffer then follows at the screen's full density (its drawable size may be
    // larger than the client size on a high-density screen).
    bool Resizable = false;
    int MinWidth = 0;
    int MinHeight = 0;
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

    // The client size in window units (the drawable size in pixels may be larger).
    [[nodiscard]] int ClientWidth() const;
    [[nodiscard]] int ClientHeight() const;

    // Full screen on the desktop as it is (no change of the display's mode), or back to the
    // window. False with SDL's reason kept in SDL_GetError when it is refused. On a hidden window
    // it takes effect when the window is shown.
    [[nodiscard]] bool SetFullScreen(bool on);
    [[nodiscard]] bool IsFullScreen() const;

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
    int minWidth_ = 0;  // the windowed minimum, let go in full screen on a smaller screen
    int minHeight_ = 0;
    bool minimumLetGo_ = false;
};

}  // namespace app
