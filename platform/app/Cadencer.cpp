/*
 * Times frames by keeping the last counter reading: Progress divides the ticks since then by the
 * counter's frequency and stores the new reading.
 */
#include "platform/app/Cadencer.h"

#include <SDL2/SDL.h>

namespace app {

Cadencer::Cadencer() : last_(SDL_GetPerformanceCounter()) {}

void Cadencer::Sleep() const { SDL_Delay(SleepLength); }

double Cadencer::Progress() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    return seconds;
}

}  // namespace app
