// Truncation toward zero of a wide intermediate, as the game's integer conversions do it.
#pragma once

#include "utils/Wide.h"

#include <cstdint>
#include <limits>

// Values beyond the 64-bit range saturate (so a point far off the map still clamps to its nearest
// cell); NaN gives the lowest value, as a masked x87 conversion does. Never undefined behaviour.
[[nodiscard]] constexpr std::int64_t Trunc(Wide x) {
    constexpr Wide kLimit = 9223372036854775808.0L;  // 2^63
    if (x != x) return std::numeric_limits<std::int64_t>::min();
    if (x >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (x <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(x);  // the conversion itself truncates toward zero
}
