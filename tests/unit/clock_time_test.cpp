// From a daytime server's reply to the offset of the client's clock: the
// reply's fields carried through the calendar, and the time the exchange
// took.
#include <gtest/gtest.h>

#include <cstring>

#include "horalink/logic/clock_time.h"
#include "horalink/logic/daytime_reply.h"

namespace horalink {

namespace {

constexpr int64_t kMs = 1000000;  // nanoseconds

struct OffsetCase {
    const char* what;
    const char* reply;
    int64_t beforeConnect, afterReceive;  // the client's clock, ns since 1970
    int64_t offset;
};

// 2019-02-24 19:53:28.727 UTC, in nanoseconds since 1970.
constexpr int64_t kWorkedExample = 1551038008727 * kMs;

const OffsetCase kOffsetCases[] = {
    {"a clock that is right: the line was sent half way through the exchange",
     "\n58538 19-02-24 19:53:28 00 0 0 727.6 UTC(NIST) * \n", kWorkedExample - 40 * kMs,
     kWorkedExample + 40 * kMs, 0},
    {"a clock 40 ms behind", "\n58538 19-02-24 19:53:28 00 0 0 727.6 UTC(NIST) * \n",
     kWorkedExample - 80 * kMs, kWorkedExample, 40 * kMs},
    {"a clock three days ahead, across a year's end",
     "\n60675 24-12-31 23:59:59 00 0 0 0.0 UTC(NIST) * \n", (1735689599000 + 259200000) * kMs,
     (1735689599000 + 259200000) * kMs, -259200000 * kMs},
    {"a clock at 1970, years behind", "\n60471 24-06-10 12:00:00 50 0 0 0.0 UTC(NIST)\n", 0, 0,
     1718020800000 * kMs},
};

// The offset is what takes the client's clock, at the middle of the
// exchange, to the server's time.
TEST(DaytimeOffset, IsTheServersTimeLessTheMiddleOfTheExchange) {
    for (const OffsetCase& c : kOffsetCases) {
        SCOPED_TRACE(c.what);
        const auto utc = ReadDaytimeReply(c.reply, std::strlen(c.reply));
        ASSERT_TRUE(utc.has_value());
        EXPECT_EQ(DaytimeOffset(*utc, c.beforeConnect, c.afterReceive), c.offset);
    }
}

TEST(ClockTime, EveryDateOfTwoCenturiesIsTheDayAfterTheOneBefore) {
    int64_t expected = DaysSinceEpoch(1900, 1, 1);
    for (unsigned year = 1900; year <= 2100; ++year) {
        for (unsigned month = 1; month <= 12; ++month) {
            for (unsigned day = 1; day <= DaysInMonth(year, month); ++day) {
                ASSERT_EQ(DaysSinceEpoch(year, month, day), expected) << year << '-' << month;
                ++expected;
            }
        }
    }
    EXPECT_EQ(DaysSinceEpoch(1970, 1, 1), 0);
    EXPECT_EQ(DaysSinceEpoch(2000, 3, 1), 11017);
}

TEST(ClockTime, LeapYears) {
    EXPECT_EQ(DaysInMonth(2024, 2), 29u);
    EXPECT_EQ(DaysInMonth(2023, 2), 28u);
    EXPECT_EQ(DaysInMonth(2100, 2), 28u);
    EXPECT_EQ(DaysInMonth(2000, 2), 29u);
}

}  // namespace
}  // namespace horalink
