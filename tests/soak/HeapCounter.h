// Counts the program's heap through operator new: how many blocks were asked for, how many bytes
// are held now and at most. Linked only into the soak programs, which replace operator new with it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace soak {

// Calls of operator new (every form) so far.
[[nodiscard]] std::uint64_t HeapAllocations();
// Usable bytes of the blocks from operator new not yet deleted.
[[nodiscard]] std::size_t LiveHeapBytes();
// The most LiveHeapBytes has been since the start or the last reset.
[[nodiscard]] std::size_t PeakLiveHeapBytes();
void ResetPeakLiveHeapBytes();

}  // namespace soak
