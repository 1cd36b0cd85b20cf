// TimeStamp: the names' date and time written and read back, and names that only look like one refused.
#include <gtest/gtest.h>

#include "files/TimeStamp.h"

TEST(TimeStampTest, AStampIsReadBackOnlyInTheFormItIsWritten) {
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 6;
    when.tm_hour = 8;
    when.tm_min = 2;
    when.tm_sec = 9;
    EXPECT_EQ("2026-12-06_08-02-09", timeStamp(when));
    const std::optional<std::tm> back = stampAtStart("2026-12-06_08-02-09_red-2_blue-1.kickabout-replay");
    ASSERT_TRUE(back);
    EXPECT_EQ("2026-12-06 08:02:09", shownDate(*back));

    for (const char* name : {"the-great-goal.kickabout-replay", "2026-13-01_00-00-00_red-0_blue-0", "2026-12-6_08-02-09_x",
                             "2026-12-06 08-02-09_x", "2026-12-06_08-02", " 2026-12-06_08-02-09", ""}) {
        EXPECT_FALSE(stampAtStart(name)) << name;
    }
}
