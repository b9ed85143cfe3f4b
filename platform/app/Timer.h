// A repeating timer that the event loop checks: due once its interval has passed. A timer that is
// overdue by several intervals fires once, and its next time stays on the original beat.
#pragma once

#include <cstdint>

namespace app {

class Timer {
public:
    // Starts counting at nowMs, a millisecond clock (SDL_GetTicks64 in the game).
    Timer(std::uint32_t intervalMs, std::uint64_t nowMs);

    [[nodiscard]] std::uint32_t Interval() const { return interval_; }

    // True when its time has come; the next time is then the first beat after nowMs.
    [[nodiscard]] bool Due(std::uint64_t nowMs);

private:
    std::uint32_t interval_;
    std::uint64_t next_;
};

}  // namespace app
