// The caption clock and the compared minute text write the hour by two rules
// that part only for an HFormat that is neither 12-hour (0) nor 24-hour (1).
#include "clocktext/hour_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(HourRules, ClockTextAndMinuteTextHours) {
    const struct {
        unsigned hour;
        uint32_t hFormat;
        unsigned clockText;
        unsigned minuteText;
    } cases[] = {
        {0, 0, 12, 12},  {12, 0, 12, 12}, {13, 0, 1, 1},   {23, 0, 11, 11},
        {9, 0, 9, 9},    {0, 1, 0, 0},    {12, 1, 12, 12}, {13, 1, 13, 13},
        {23, 1, 23, 23}, {0, 7, 12, 0},  // the one place they differ: midnight with a stray HFormat
        {12, 7, 12, 12}, {13, 7, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hour " << c.hour << ", HFormat " << c.hFormat);
        EXPECT_EQ(clocktext::ClockTextHour(c.hour, c.hFormat), c.clockText);
        EXPECT_EQ(clocktext::MinuteTextHour(c.hour, c.hFormat), c.minuteText);
    }
}

}  // namespace
