// Runs a piece of a test in a child process with a time limit, for code that must not hang or
// grow: a regression then fails the test instead of stopping the suite, and the child's peak
// memory shows what one call held.
#pragma once

#include <functional>

namespace testdata {

struct ChildOutcome {
    bool Finished = false;     // within the limit; otherwise the child was killed
    int ExitCode = -1;         // what `body` returned (or -1 when it ended otherwise)
    long PeakGrowthKb = 0;     // the child's peak resident size above the test's at the fork
};

// For a child only: lets the process's address space grow by no more than `moreKb` from what it
// is now, so that a reader runs out of memory. Does not go with a sanitizer's shadow memory:
// tests that use it skip those builds (GRALLOW_SKIP_WITH_ADDRESS_SANITIZER).
void LimitAddressSpaceGrowth(long moreKb);

// Runs `body` in a forked child and waits at most `seconds` for it. The child ends with what
// `body` returns, without running the test's own exit code.
[[nodiscard]] ChildOutcome RunInChild(const std::function<int()>& body, double seconds);

}  // namespace testdata

// Skips the test in a build with AddressSanitizer, whose shadow memory an address-space limit
// cannot leave room for (gcc says so by a macro, clang by a feature).
#if defined(__SANITIZE_ADDRESS__)
#define GRALLOW_WITH_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRALLOW_WITH_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(GRALLOW_WITH_ADDRESS_SANITIZER)
#define GRALLOW_SKIP_WITH_ADDRESS_SANITIZER() \
    GTEST_SKIP() << "an address-space limit does not work under AddressSanitizer"
#else
#define GRALLOW_SKIP_WITH_ADDRESS_SANITIZER() static_cast<void>(0)
#endif
