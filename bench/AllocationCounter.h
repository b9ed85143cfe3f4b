// Counts heap allocations made by this program, so benchmarks can show that a hot path makes none.
#pragma once

#include <cstdint>

[[nodiscard]] std::uint64_t AllocationCount();
