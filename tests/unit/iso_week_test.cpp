#include "clocktext/iso_week.h"

#include <gtest/gtest.h>

namespace {

TEST(IsoWeek, CountsWeeksFromTheOneHoldingTheFirstThursday) {
    const struct {
        unsigned year, month, day, week;
    } cases[] = {
        {2026, 12, 13, 50},  // a Sunday: the last day of its week
        {2026, 12, 14, 51},  // the Monday after
        {2020, 12, 31, 53},  // 2020 began on a Wednesday and is a leap year
        {2021, 1, 3, 53},    // early January in the last week of the year before
        {2021, 1, 4, 1},    {2022, 1, 1, 52},
        {2023, 1, 1, 52},   {2024, 1, 1, 1},    // a Monday
        {2024, 2, 29, 9},   {2024, 12, 30, 1},  // late December in the first week of the next year
        {2025, 12, 29, 1},  {2026, 1, 1, 1},    // a Thursday: 2026 has 53 weeks
        {2026, 12, 28, 53}, {2027, 1, 3, 53},
        {2027, 1, 4, 1},    {2000, 3, 1, 9},  // a leap year by the 400-year rule
        {2100, 3, 1, 9},                      // not a leap year by the 100-year rule
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clocktext::IsoWeek(c.year, c.month, c.day), c.week)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

// Every day of four centuries falls in a week from 1 to 53, and the week
// goes up by one each Monday or starts again at 1.
TEST(IsoWeek, StepsByOneEachMondayAcrossFourCenturies) {
    const unsigned kDaysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    unsigned weekday = 6;  // 1 January 2000 was a Saturday (Monday 1)
    unsigned last = clocktext::IsoWeek(2000, 1, 1);
    EXPECT_EQ(last, 52u);
    for (unsigned year = 2000; year < 2400; ++year) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        for (unsigned month = 1; month <= 12; ++month) {
            const unsigned days = kDaysIn[month - 1] + (month == 2 && leap ? 1 : 0);
            for (unsigned day = (year == 2000 && month == 1) ? 2 : 1; day <= days; ++day) {
                weekday = weekday % 7 + 1;
                const unsigned week = clocktext::IsoWeek(year, month, day);
                ASSERT_GE(week, 1u);
                ASSERT_LE(week, 53u);
                if (weekday == 1) {
                    ASSERT_TRUE(week == last + 1 || week == 1)
                        << year << "-" << month << "-" << day;
                } else {
                    ASSERT_EQ(week, last) << year << "-" << month << "-" << day;
                }
                last = week;
            }
        }
    }
}

}  // namespace
