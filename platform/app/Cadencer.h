// The frame driver's clock: a short sleep before each frame and the time since the last frame,
// taken from the performance counter.
#pragma once

#include <cstdint>

namespace app {

class Cadencer {
public:
    Cadencer();  // the first frame measures from here

    std::uint32_t SleepLength = 1;  // milliseconds slept before every frame

    // Sleeps SleepLength milliseconds (gives the rest of the desktop a turn).
    void Sleep() const;
    // Seconds since the previous call, or since construction for the first.
    [[nodiscard]] double Progress();

private:
    std::uint64_t last_;
};

}  // namespace app
