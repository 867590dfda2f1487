/*
 * Tests the rules that decide when alerts and the shutdown fire, against a chosen local time: the
 * minute text, the periodic and daily alerts, the date-list key and its lookup, the exact shutdown
 * match, which stored times can ever match, the once-a-day shutdown mark and the once-per-minute
 * alert guard. At builds a time on 25 December 2014 unless another date is given. The last test
 * drives a ClockTextEngine with a fake clock, to show how the engine's minute-change result and
 * the shared guard together let the alert test run just once each minute.
 */
#include "alerts/alert_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "alerts/minute_text.h"
#include "clocktext/clock_text.h"

namespace {

using alerts::LocaleDate;
using clocktext::LocalTime;
using settings::Settings;

// The third field is always 4 and the last two are always 0, whatever date is given; only year,
// month, day, hour and minute vary.
LocalTime At(unsigned hour, unsigned minute, uint16_t year = 2014, uint16_t month = 12,
             uint16_t day = 25) {
    return {year, month, 4, day, static_cast<uint16_t>(hour), static_cast<uint16_t>(minute), 0, 0};
}

Settings TwelveHour() {
    return settings::DefaultSettings();
}

// HFormat 1 selects the 24-hour clock, as MinuteText with 1 shows below ("21:30" rather than
// "9:30").
Settings TwentyFourHour() {
    Settings s = settings::DefaultSettings();
    s.HFormat = 1;
    s.AmPmCase = 2;
    return s;
}

// With format 0, hour 0 becomes 12 and 13 becomes 1; in both formats the hour has no leading zero
// and the minute always has two digits. AmPmSuffix is "AM" for hours 0 to 11 and "PM" for 12 to
// 23.
TEST(MinuteText, HourWithoutLeadingZeroInBothFormats) {
    const struct {
        unsigned hour, minute;
        const char* twelve;
        const char* twentyFour;
    } cases[] = {
        {0, 5, "12:05", "0:05"},   {9, 30, "9:30", "9:30"}, {12, 0, "12:00", "12:00"},
        {21, 30, "9:30", "21:30"}, {0, 0, "12:00", "0:00"}, {13, 7, "1:07", "13:07"},
    };
    for (const auto& c : cases) {
        char text[alerts::kMinuteTextSize];
        alerts::MinuteText(c.hour, c.minute, 0, text);
        EXPECT_STREQ(text, c.twelve) << c.hour << ":" << c.minute;
        alerts::MinuteText(c.hour, c.minute, 1, text);
        EXPECT_STREQ(text, c.twentyFour) << c.hour << ":" << c.minute;
    }
    EXPECT_STREQ(alerts::AmPmSuffix(0), "AM");
    EXPECT_STREQ(alerts::AmPmSuffix(11), "AM");
    EXPECT_STREQ(alerts::AmPmSuffix(12), "PM");
    EXPECT_STREQ(alerts::AmPmSuffix(23), "PM");
}

// Each hour, half hour and quarter hour, over every minute of an hour.
TEST(AlertRules, PeriodicAlertsFireOnTheirMinutes) {
    // AType 2 fires on the hour, 3 on the half hour, 4 on the quarter hour; 5 and 0 never fire.
    const struct {
        uint32_t type;
        std::string minutes;  // the minutes that fire, as ",m,m,"
    } cases[] = {{2, ",0,"}, {3, ",0,30,"}, {4, ",0,15,30,45,"}, {5, ","}, {0, ","}};
    for (const auto& c : cases) {
        Settings s = TwelveHour();
        s.AType = c.type;
        for (unsigned minute = 0; minute < 60; ++minute) {
            // The commas make this an exact match: for AType 3, minute 0 finds ",0," and minute 30
            // finds ",30,", but minute 3 finds no ",3," and so does not fire.
            const bool expected =
                c.minutes.find("," + std::to_string(minute) + ",") != std::string::npos;
            EXPECT_EQ(alerts::TimedAlertDue(s, At(10, minute)), expected)
                << "AType " << c.type << " minute " << minute;
        }
    }
}

// With AType 1 and DTPick 0, TAlert is compared with the current minute text, so under the 12-hour
// clock "7:30" fires both at 7:30 and at 19:30. "7:30p" still fires at 7:30, while "07:30" never
// does because the minute text has no leading zero.
TEST(AlertRules, DailyTimeComparesOnlyTheMinuteText) {
    const struct {
        const char* alert;
        uint32_t hFormat;
        unsigned hour, minute;
        bool fires;
    } cases[] = {
        {"7:30", 0, 7, 30, true},   {"7:30", 0, 19, 30, true},  // morning and evening
        {"7:30p", 0, 7, 30, true},  {"07:30", 0, 7, 30, false},
        {"12:00", 0, 0, 0, true},   {"12:00", 0, 12, 0, true},  // midnight and noon
        {"7:30", 0, 7, 31, false},  {"19:30", 1, 19, 30, true},
        {"7:30", 1, 19, 30, false}, {"", 0, 7, 30, false},
    };
    for (const auto& c : cases) {
        Settings s = TwelveHour();
        s.HFormat = c.hFormat;
        s.AType = 1;
        s.DTPick = 0;
        std::strcpy(s.TAlert, c.alert);
        EXPECT_EQ(alerts::TimedAlertDue(s, At(c.hour, c.minute)), c.fires)
            << "TAlert '" << c.alert << "' at " << c.hour << ":" << c.minute;
    }
    Settings s = TwelveHour();
    s.AType = 1;
    s.DTPick = 2;
    std::strcpy(s.TAlert, "7:30");
    EXPECT_FALSE(alerts::TimedAlertDue(s, At(7, 30))) << "an unknown DTPick never fires";
}

// The first LocaleDate character picks the order ('0' month/day/year, '1' day.month.year, '2'
// year-month-day) and the last one the separator. In the cases the three flags pad the day, pad
// the month and keep four year digits: {'1', true, false, false} on 7 March 2014 gives "07/3/14".
// Order '3' gives no key at all.
TEST(AlertRules, AlertKeyFollowsTheLocaleDateSettings) {
    const struct {
        LocaleDate locale;
        LocalTime at;
        const char* key;
    } cases[] = {
        {{'0', false, false, true, '/'}, At(17, 0), "5:00PM;12/25/2014"},
        {{'1', false, false, true, '.'}, At(17, 0), "5:00PM;25.12.2014"},
        {{'2', false, false, true, '-'}, At(17, 0), "5:00PM;2014-12-25"},
        {{'0', true, true, true, '/'}, At(9, 5, 2014, 3, 7), "9:05AM;03/07/2014"},
        {{'0', false, false, true, '/'}, At(9, 5, 2014, 3, 7), "9:05AM;3/7/2014"},
        {{'1', true, false, false, '/'}, At(9, 5, 2014, 3, 7), "9:05AM;07/3/14"},
        {{'2', false, true, false, '.'}, At(9, 5, 2009, 3, 7), "9:05AM;09.03.7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(alerts::AlertKey(TwelveHour(), c.at, c.locale), std::string(c.key));
    }
    EXPECT_EQ(alerts::AlertKey(TwentyFourHour(), At(17, 0), {'1', false, false, true, '.'}),
              std::string("17:00;25.12.2014"));
    EXPECT_EQ(alerts::AlertKey(TwelveHour(), At(17, 0), {'3', false, false, true, '/'}),
              std::nullopt);
}

// truncated says the buffer was cut short, so the last piece, lacking its "~", must not count as
// an entry.
bool ListHas(const std::string& list, const std::string& key, bool truncated = false) {
    return alerts::DateListHasKey(list.data(), list.size(), truncated, key);
}

// A key counts only at the start of an entry: "1:00PM;12/25/2014" sits inside "11:00PM;12/25/2014"
// but must not match it.
TEST(AlertRules, DateListMatchesOnlyAtTheStartOfAnEntry) {
    const std::string list = std::string("11:00PM;12/25/2014~17:00;12/25/2014~") + '\0';
    const LocaleDate us = {'0', false, false, true, '/'};
    auto keyAt = [&](const Settings& s, unsigned hour) {
        return *alerts::AlertKey(s, At(hour, 0), us);
    };
    EXPECT_TRUE(ListHas(list, keyAt(TwelveHour(), 23)));
    EXPECT_FALSE(ListHas(list, keyAt(TwelveHour(), 13))) << "1:00PM is inside 11:00PM";
    EXPECT_TRUE(ListHas("1:00PM;12/25/2014~" + std::string(1, '\0'), keyAt(TwelveHour(), 13)));
    EXPECT_FALSE(ListHas("1:00PM;12/25/2014~" + std::string(1, '\0'), keyAt(TwelveHour(), 1)));
    // An entry made with the 24-hour clock does not fire with the 12-hour clock.
    EXPECT_FALSE(ListHas(list, keyAt(TwelveHour(), 17)));
    EXPECT_TRUE(ListHas(list, keyAt(TwentyFourHour(), 17)));
    // Text after the date in an entry is ignored.
    EXPECT_TRUE(ListHas("5:00PM;12/25/2014 Thu~", "5:00PM;12/25/2014"));
}

// The lookup stops at the first NUL or at the data's size, whichever comes first, and never
// compares a key against fewer bytes than the key has.
TEST(AlertRules, DateListIsNeverReadPastItsEnd) {
    const std::string key = "5:00PM;12/25/2014";
    EXPECT_FALSE(ListHas("", key));
    EXPECT_FALSE(ListHas(std::string(1, '\0') + key + "~", key)) << "the list ends at its NUL";
    EXPECT_TRUE(ListHas("1:00AM;1/1/2014~" + key + "~", key)) << "no NUL: ends at its size";
    EXPECT_FALSE(ListHas("1:00AM;1/1/2014~5:00PM;12/25/20", key)) << "key longer than the rest";
    // Cut short by the buffer: the last, incomplete entry is not an entry.
    EXPECT_FALSE(ListHas("1:00AM;1/1/2014~" + key, key, true));
    EXPECT_TRUE(ListHas("1:00AM;1/1/2014~" + key + "~5:00", key, true));
}

// STime must equal the rendered time of the minute, suffix and case included, under the clock
// format in use; a trailing blank after "5:00PM" still matches.
TEST(AlertRules, ShutdownTimeComparesExactly) {
    const struct {
        const char* stime;
        bool twentyFour;
        unsigned hour, minute;
        bool due;
    } cases[] = {
        {"5:00PM", false, 17, 0, true},  {"5:00PM ", false, 17, 0, true},
        {"5:00PM", false, 5, 0, false},  {"5:00PM", true, 17, 0, false},
        {"17:00", true, 17, 0, true},    {"17:00", false, 17, 0, false},
        {"12:30AM", false, 0, 30, true}, {"5:00pm", false, 17, 0, false},
        {"", false, 17, 0, false},       {"5:00PM", false, 17, 1, false},
    };
    for (const auto& c : cases) {
        Settings s = c.twentyFour ? TwentyFourHour() : TwelveHour();
        std::strcpy(s.STime, c.stime);
        EXPECT_EQ(alerts::ShutdownDue(s, At(c.hour, c.minute)), c.due)
            << "STime '" << c.stime << "' at " << c.hour << ":" << c.minute;
    }
    Settings s = TwelveHour();
    s.NoCase = 1;
    std::strcpy(s.STime, "5:00PM");
    EXPECT_TRUE(alerts::ShutdownDue(s, At(17, 0))) << "the No AM PM clock setting plays no part";
}

// Only a time some minute of the day renders to, by the rule of the test
// that will compare it, can be set.
TEST(AlertRules, OnlyTimesThatCanComeAreSet) {
    // Each case names which of the three checks to ask. A single alert needs text some minute
    // renders to at its start, so "5:00A" passes under the 24-hour clock; list entries need the
    // suffix that matches the clock; shutdown times must match a rendered time in full, so
    // "17:00:00000" fails.
    enum Test { kSingle, kList, kShutdown };
    const struct {
        Test test;
        bool twentyFour;
        const char* time;
        bool canCome;
    } cases[] = {
        {kSingle, false, "7:30", true},
        {kSingle, false, "7:30p", true},
        {kSingle, false, "12:00", true},
        {kSingle, false, "13:00", false},
        {kSingle, true, "13:00", true},
        {kSingle, true, "0:05", true},
        {kSingle, false, "0:05", false},
        {kSingle, false, "07:30", false},
        {kSingle, false, "13:75", false},
        {kSingle, true, "13:75", false},
        {kSingle, false, "ab:cd", false},
        {kSingle, false, "", false},
        {kSingle, false, "7:3", false},
        {kSingle, true, "5:00A", true},
        {kList, false, "5:00PM;12/25/2014", true},
        {kList, false, "12:00AM;1/1/2015", true},
        {kList, false, "5:00;12/25/2014", false},
        {kList, true, "17:00;25.12.2014", true},
        {kList, true, "17:00PM;12/25/2014", false},
        {kList, false, "13:75PM;12/25/2014", false},
        {kList, false, "AM;12/25/2014", false},
        {kList, false, "5:00PM", false},
        {kShutdown, false, "12:42AM", true},
        {kShutdown, false, "5:00PM", true},
        {kShutdown, false, "12:42A", false},
        {kShutdown, false, "5:00", false},
        {kShutdown, false, "ab:cd", false},
        {kShutdown, false, "13:00PM", false},
        {kShutdown, false, "5:00pm", false},
        {kShutdown, true, "5:00AM", false},
        {kShutdown, true, "17:00", true},
        {kShutdown, true, "0:00", true},
        {kShutdown, true, "24:00", false},
        {kShutdown, true, "13:75", false},
        {kShutdown, true, "", false},
        {kShutdown, true, "17:00:00000", false},
    };
    for (const auto& c : cases) {
        const Settings s = c.twentyFour ? TwentyFourHour() : TwelveHour();
        const bool canCome = c.test == kSingle ? alerts::AlertTimeCanCome(s, c.time)
                             : c.test == kList ? alerts::DateListEntryTimeCanCome(s, c.time)
                                               : alerts::ShutdownTimeCanCome(s, c.time);
        EXPECT_EQ(canCome, c.canCome) << "test " << c.test << ", '" << c.time << "'"
                                      << (c.twentyFour ? " with the 24-hour clock" : "");
    }
}

// The shutdown fires once for a date and minute: the stored mark of that
// minute stops it again, even after a start, and another day's does not.
TEST(AlertRules, ShutdownFiredMarkHoldsForItsDateAndMinuteOnly) {
    // The stamp is the date with zero-padded month and day and the time with an unpadded hour, as
    // in "2026-12-14 0:42".
    Settings s = TwelveHour();
    EXPECT_EQ(alerts::ShutdownMinuteStamp(At(0, 42, 2026, 12, 14)), "2026-12-14 0:42");
    EXPECT_EQ(alerts::ShutdownMinuteStamp(At(23, 59, 2026, 1, 2)), "2026-01-02 23:59");
    // The longest stamp must be shorter than SFired so that it fits together with its NUL.
    EXPECT_LT(alerts::ShutdownMinuteStamp(At(23, 59, 2026, 12, 31)).size(), sizeof s.SFired);
    EXPECT_FALSE(alerts::ShutdownFiredAt(s, At(0, 42, 2026, 12, 14))) << "never fired";
    // Marking stores the stamp in s; ShutdownFiredAt is true only when the stored stamp equals the
    // stamp of the time asked about, so another minute or another day does not match.
    alerts::MarkShutdownFired(s, At(0, 42, 2026, 12, 14));
    EXPECT_TRUE(alerts::ShutdownFiredAt(s, At(0, 42, 2026, 12, 14)));
    EXPECT_FALSE(alerts::ShutdownFiredAt(s, At(0, 43, 2026, 12, 14)));
    EXPECT_FALSE(alerts::ShutdownFiredAt(s, At(0, 42, 2026, 12, 15))) << "the daily repeat";
    EXPECT_FALSE(alerts::ShutdownFiredAt(s, At(12, 42, 2026, 12, 14)));
}

// However many ticks a minute has, its alert test runs once; the clock text
// engine's minute-change check opens the next minute.
TEST(AlertRules, AlertTestRunsOncePerMinute) {
    // AFlag 1 arms the alert and AType 4 fires on the quarter hour.
    Settings s = TwelveHour();
    s.AFlag = 1;
    s.AType = 4;
    clocktext::CurrentLanguage language;
    // A fake clock returns the time the loop sets and zero for memory and disk, so the engine
    // depends on nothing but that time.
    struct Clock : clocktext::SystemFigures {
        LocalTime now = At(10, 0);
        LocalTime LocalNow() override { return now; }
        uint64_t AvailablePhysicalMemory() override { return 0; }
        uint64_t FreeBytesOnDrive(const char*) override { return 0; }
    } clock;
    char clockString[clocktext::kClockStringSize];
    clocktext::ClockTextEngine engine(s, language, clock, clockString);
    // The guard is shared through AlertMinuteGuard, so it is cleared first so that state left by
    // other tests cannot change the count.
    alerts::MinuteGuard& guard = alerts::AlertMinuteGuard();
    guard.Clear();

    int fired = 0;
    // Minute 0 runs twice: the second pass sees no minute change, so the guard stays set and
    // nothing fires. At minute 1 the test is claimed but not due; at minute 15 it fires, which
    // makes 2.
    for (unsigned minute : {0u, 0u, 1u, 15u}) {
        clock.now.minute = static_cast<uint16_t>(minute);
        for (int tick = 0; tick < 600; ++tick) {
            // As the tick does; no time token: the new minute counts anyway.
            if (engine.BuildClockString("day")) guard.Clear();
            if (alerts::ClaimAlertTest(s, guard) && alerts::TimedAlertDue(s, engine.Snapshot())) {
                ++fired;
            }
        }
    }
    EXPECT_EQ(fired, 2) << "once at 10:00 and once at 10:15";

    // With AFlag 0, ClaimAlertTest refuses even with a cleared guard and leaves the guard unset.
    s.AFlag = 0;
    guard.Clear();
    EXPECT_FALSE(alerts::ClaimAlertTest(s, guard)) << "disarmed";
    EXPECT_FALSE(guard.IsSet());
}

}  // namespace
