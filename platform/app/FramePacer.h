// Holds frames to the display's refresh rate by sleeping, where vertical sync is not honoured.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace app {

// The display's refresh rate in Hz for the window, 60 when SDL does not know it.
[[nodiscard]] int RefreshRateOf(SDL_Window* window);

class FramePacer {
public:
    explicit FramePacer(int refreshHz);

    // Sleeps until one refresh period has passed since the last call returned; a frame that
    // was late starts the next period at once (no catching up).
    void Wait();

private:
    std::uint64_t period_;  // performance-counter ticks
    std::uint64_t next_ = 0;
};

}  // namespace app
