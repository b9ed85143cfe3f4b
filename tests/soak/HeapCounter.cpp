/*
 * Replaces the global operator new and delete with versions built on malloc, aligned_alloc and
 * free that keep three counters. Each new passes its block through Counted, which adds to the
 * calls and the live bytes and lifts the peak; each delete goes through Released, which takes the
 * same bytes off again. The counters are relaxed atomics: threads may allocate at once without
 * losing a count, but the three are not read as one consistent moment.
 */
#include "tests/soak/HeapCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

// Goes up with each successful allocation and is not lowered by delete, so a caller measures a
// stretch of code by the difference of two readings.
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

// The block's usable size is asked on both sides, so what is added is what is taken away.
void* Counted(void* p) {
    if (p == nullptr) throw std::bad_alloc();
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t size = malloc_usable_size(p);
    const std::size_t now = liveBytes.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t peak = peakBytes.load(std::memory_order_relaxed);
    // A failed exchange loads the current peak into `peak`, so the loop ends when this thread has
    // stored its value or another has stored one at least as high.
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return p;
}

void Released(void* p) noexcept {
    if (p == nullptr) return;
    // The size has to be read before free, after which the block may no longer be asked about.
    liveBytes.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

// With size 100 and alignment 64 this asks for (100 + 63) / 64 * 64 = 128 bytes; size 0 gives one
// whole alignment.
void* Aligned(std::size_t size, std::align_val_t align) {
    const std::size_t a = std::max(static_cast<std::size_t>(align), sizeof(void*));
    // aligned_alloc wants a whole number of alignments.
    return Counted(std::aligned_alloc(a, std::max((size + a - 1) / a * a, a)));
}

}  // namespace

namespace soak {

std::uint64_t HeapAllocations() { return allocations.load(std::memory_order_relaxed); }
std::size_t LiveHeapBytes() { return liveBytes.load(std::memory_order_relaxed); }
std::size_t PeakLiveHeapBytes() { return peakBytes.load(std::memory_order_relaxed); }
// The new peak starts from what is held now, not from 0, since those bytes are still live.
void ResetPeakLiveHeapBytes() { peakBytes.store(LiveHeapBytes(), std::memory_order_relaxed); }

}  // namespace soak

// malloc(0) may return null, which Counted would take for a failure, so an empty request asks for
// one byte.
void* operator new(std::size_t size) { return Counted(std::malloc(size == 0 ? 1 : size)); }
void* operator new[](std::size_t size) { return Counted(std::malloc(size == 0 ? 1 : size)); }
void* operator new(std::size_t size, std::align_val_t align) { return Aligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return Aligned(size, align); }

void operator delete(void* p) noexcept { Released(p); }
void operator delete[](void* p) noexcept { Released(p); }
// The size handed in is not needed: Released asks the allocator for it.
void operator delete(void* p, std::size_t) noexcept { Released(p); }
void operator delete[](void* p, std::size_t) noexcept { Released(p); }
void operator delete(void* p, std::align_val_t) noexcept { Released(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Released(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Released(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Released(p); }
