/*
 * Checks the thread count the game asks for through LP_NUM_THREADS. It covers the rule for a given
 * number of cores, the value chosen when the variable is unset, and a value already there being
 * kept. The last two run in child processes, whose exit code is 0 for the expected value.
 */
#include "platform/app/RasteriserThreads.h"
#include "tests/ChildRun.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <cstdlib>
#include <cstring>

namespace {

TEST(RasteriserThreads, OneMoreThanTheCores) {
    EXPECT_EQ(app::RasteriserThreadsFor(1), 2);
    EXPECT_EQ(app::RasteriserThreadsFor(2), 3);
    EXPECT_EQ(app::RasteriserThreadsFor(8), 9);
    EXPECT_EQ(app::RasteriserThreadsFor(0), 2);  // an unknown count counts as one core
}

// In a child process: the variable is the whole process's.
TEST(RasteriserThreads, UnsetFollowsTheCoresTheProcessMayUse) {
    const testdata::ChildOutcome got = testdata::RunInChild(
        [] {
            // Held to the one core it is running on, the child must get 1 + 1 = 2 threads on any
            // machine. Exit code 2 tells a refused affinity from a wrong value, which gives 1.
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(sched_getcpu(), &one);
            if (sched_setaffinity(0, sizeof(one), &one) != 0) return 2;
            unsetenv("LP_NUM_THREADS");
            app::ChooseRasteriserThreads();
            const char* value = std::getenv("LP_NUM_THREADS");
            return value != nullptr && std::strcmp(value, "2") == 0 ? 0 : 1;
        },
        10);
    EXPECT_TRUE(got.Finished);
    EXPECT_EQ(got.ExitCode, 0) << "held to one core the game did not ask for 2 threads";
}

TEST(RasteriserThreads, APlayersValueIsNeverOverridden) {
    for (const char* value : {"1", "16", "0", ""}) {
        const testdata::ChildOutcome got = testdata::RunInChild(
            [value] {
                setenv("LP_NUM_THREADS", value, 1);
                app::ChooseRasteriserThreads();
                return std::strcmp(std::getenv("LP_NUM_THREADS"), value) == 0 ? 0 : 1;
            },
            10);
        EXPECT_TRUE(got.Finished);
        EXPECT_EQ(got.ExitCode, 0) << "LP_NUM_THREADS=\"" << value << "\" was changed";
    }
}

}  // namespace
