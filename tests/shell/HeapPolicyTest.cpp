// The heap's policy for a long session: a large block freed (an old game's model data) must not
// move the line above which blocks are mapped apart, or the next game's blocks come from the main
// heap and leave holes in it.
#include "shell/HeapPolicy.h"
#include "tests/ChildRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
void* Touch(void* p) {
    asm volatile("" : : "r"(p) : "memory");  // the pair of calls is not folded away
    return p;
}
#endif

TEST(HeapPolicy, ALargeBlockFreedLeavesTheNextOnesMappedApart) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the policy is glibc's";
#elif defined(GRALLOW_WITH_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the sanitizer's allocator keeps a heap of its own";
#else
    const testdata::ChildOutcome got = testdata::RunInChild(
        [] {
            KeepLargeBlocksApart();
            std::free(Touch(std::malloc(std::size_t{4} << 20)));  // by default this raises the line to 4 MiB
            const int mappedBefore = mallinfo2().hblks;
            void* block = Touch(std::malloc(std::size_t{512} << 10));
            const int mappedWith = mallinfo2().hblks;
            std::free(block);
            return mappedWith == mappedBefore + 1 ? 0 : 1;
        },
        10);
    EXPECT_TRUE(got.Finished);
    EXPECT_EQ(got.ExitCode, 0) << "a 512 KiB block came from the main heap";
#endif
}

}  // namespace
