// TickTime: seconds to the nearest whole tick and back, as the waits and spans given in seconds use them.
#include <gtest/gtest.h>

#include "match/TickTime.h"

TEST(TickTimeTest, SecondsBecomeTheNearestWholeTickAndBack) {
    const struct {
        double seconds;
        int ticks;
    } cases[] = {{0, 0}, {1, 33}, {3, 100}, {8, 267}, {10, 333}, {15, 500}, {540, 18000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(ticksOfSeconds(c.seconds), c.ticks);
        EXPECT_EQ(wholeSecondsOfTicks(c.ticks), static_cast<int>(c.seconds));
    }
    EXPECT_EQ(wholeSecondsOfTicks(16), 0) << "480 ms is nearer no second than one";
    EXPECT_EQ(wholeSecondsOfTicks(17), 1);
}
