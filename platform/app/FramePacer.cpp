#include "platform/app/FramePacer.h"

#include <algorithm>

namespace app {

int RefreshRateOf(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
    if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

FramePacer::FramePacer(int refreshHz)
    : period_(SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(std::max(refreshHz, 1))) {}

void FramePacer::Wait() {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (now < next_) {
        // Sleep most of the wait, then spin the last millisecond: SDL_Delay oversleeps.
        const std::uint64_t ms = (next_ - now) * 1000 / frequency;
        if (ms > 1) SDL_Delay(static_cast<Uint32>(ms - 1));
        while ((now = SDL_GetPerformanceCounter()) < next_) {
        }
    }
    // Keep the cadence while less than a period late; otherwise start afresh from now.
    const bool onTime = next_ != 0 && now - next_ < period_;
    next_ = (onTime ? next_ : now) + period_;
}

}  // namespace app
