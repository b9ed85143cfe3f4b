#include "platform/app/Timer.h"

#include <algorithm>

namespace app {

Timer::Timer(std::uint32_t intervalMs, std::uint64_t nowMs)
    : interval_(std::max<std::uint32_t>(intervalMs, 1)), next_(nowMs + interval_) {}

bool Timer::Due(std::uint64_t nowMs) {
    if (nowMs < next_) return false;
    // Missed beats are dropped, not queued: one event however late.
    next_ += (nowMs - next_) / interval_ * interval_ + interval_;
    return true;
}

}  // namespace app
