// The floor of the frame time: a plain SDL window whose own default frame buffer has 4x
// multisampling, cleared and swapped with nothing drawn. Nothing drawn at 4x goes below it.
#pragma once

#include "platform/app/SdlHandles.h"

#include <SDL2/SDL.h>

#include <memory>

namespace bench {

class FloorWindow {
public:
    // Opens a hidden width x height window with its own GL 3.3 context; the context current
    // before stays current. Throws std::runtime_error unless GL_SAMPLES is `samples`.
    FloorWindow(int width, int height, int samples);
    ~FloorWindow();
    FloorWindow(const FloorWindow&) = delete;
    FloorWindow& operator=(const FloorWindow&) = delete;

    // Clears, swaps and waits for the driver in this window, then makes the previous context
    // current again. Returns milliseconds.
    double Frame();

private:
    app::SdlWindowPtr window_;
    app::GlContextPtr context_;
};

}  // namespace bench
