// The event loop's timers: due on the beat, once however late.
#include "platform/app/Timer.h"

#include <gtest/gtest.h>

namespace {

TEST(Timer, FiresOncePerInterval) {
    app::Timer t(300, 1000);
    EXPECT_FALSE(t.Due(1000));
    EXPECT_FALSE(t.Due(1299));
    EXPECT_TRUE(t.Due(1300));
    EXPECT_FALSE(t.Due(1300));
    EXPECT_FALSE(t.Due(1599));
    EXPECT_TRUE(t.Due(1601));
    EXPECT_TRUE(t.Due(1900));  // a late event does not push the beat back
}

TEST(Timer, AnOverdueTimerFiresOnceAndKeepsItsBeat) {
    app::Timer t(300, 0);
    EXPECT_TRUE(t.Due(1000));   // three intervals missed: one event
    EXPECT_FALSE(t.Due(1100));
    EXPECT_FALSE(t.Due(1199));
    EXPECT_TRUE(t.Due(1200));
}

TEST(Timer, MinuteTimerCounts125SecondsAsTwoMinutes) {
    app::Timer t(60000, 0);
    int minutes = 0;
    for (std::uint64_t now = 0; now <= 125000; now += 7) minutes += t.Due(now) ? 1 : 0;
    EXPECT_EQ(minutes, 2);
}

}  // namespace
