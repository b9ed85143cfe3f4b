// The game's own clocks count game steps, not wall time, so that nothing of the game moves while
// it is paused: the 300 ms tick is 18 steps, the minute 3,600.
#pragma once

#include <cstdint>

inline constexpr int TickSteps = 18;      // 300 ms
inline constexpr int MinuteSteps = 3600;  // 60 s

class StepTimer {
public:
    explicit constexpr StepTimer(int intervalSteps) : interval_(intervalSteps > 0 ? intervalSteps : 1) {}

    [[nodiscard]] int Interval() const { return interval_; }
    [[nodiscard]] bool Enabled() const { return enabled_; }
    // Disabling stops it; enabling again counts a whole interval from the next step.
    void SetEnabled(bool on) {
        if (on && !enabled_) count_ = 0;
        enabled_ = on;
    }
    // A game step has run: true on every Interval-th step since it was started, while enabled.
    [[nodiscard]] bool Step() {
        if (!enabled_ || ++count_ < interval_) return false;
        count_ = 0;
        return true;
    }

private:
    int interval_;
    int count_ = 0;
    bool enabled_ = true;
};

// The clocks of one game: the status tick, the minutes lived and the game time so far.
struct RoundClocks {
    StepTimer Tick{TickSteps};
    StepTimer Minutes{MinuteSteps};
    std::uint64_t Steps = 0;  // game steps lived: from the start of the game to its end
};
