/*
 * Tests the tray tooltip, which shows the weekday, date, month and ISO week in each selectable
 * language and then the product text it is given. It also tests SameDay, which tells whether two
 * times fall on the same date, so the tip differs only between days.
 */
#include "core/tray_tip.h"

#include <gtest/gtest.h>

namespace {

// The fields, as these tests use them, are year, month, weekday with Sunday as 0, day, hour,
// minute and second, here one minute before midnight.
constexpr clocktext::LocalTime kSundayInWeek50{2026, 12, 0, 13, 23, 59, 0, 0};

TEST(TrayTip, SaysTheDateAndWeekInEveryLanguage) {
    const char* const tips[clocktext::kLanguageCount] = {
        "Zondag, 13 December 2026\nweek 50\nOrvanta Pro 7.2",
        "Sunday, 13 December 2026\nweek 50\nOrvanta Pro 7.2",
        "Dimanche, 13 D\xE9"
        "cembre 2026\nsemaine 50\nOrvanta Pro 7.2",
        "Sonntag, 13 Dezember 2026\nWoche 50\nOrvanta Pro 7.2",
        // Κυριακή, 13 Δεκεμβρίου 2026 / εβδομάδα 50, in Windows-1253.
        "\xCA\xF5\xF1\xE9\xE1\xEA\xDE, 13 \xC4\xE5\xEA\xE5\xEC\xE2\xF1\xDF\xEF\xF5 2026\n"
        "\xE5\xE2\xE4\xEF\xEC\xDC\xE4\xE1 50\nOrvanta Pro 7.2",
        "Domenica, 13 Dicembre 2026\nsettimana 50\nOrvanta Pro 7.2",
        "S\xF8ndag, 13 Desember 2026\nuke 50\nOrvanta Pro 7.2",
        "Domingo, 13 Diciembre 2026\nsemana 50\nOrvanta Pro 7.2",
        "S\xF6ndag, 13 December 2026\nvecka 50\nOrvanta Pro 7.2",
    };
    // The expected tips are listed in language id order, and Select makes each id current in turn.
    for (uint32_t id = 0; id < clocktext::kLanguageCount; ++id) {
        clocktext::CurrentLanguage language;
        language.Select(id);
        EXPECT_EQ(orvanta::TrayTipText(language, kSundayInWeek50, "Orvanta Pro 7.2"), tips[id])
            << "language " << id;
    }
}

// Days carry no leading zero. 3 January 2027, a Sunday, still falls in week 53, and 30 December
// 2024, a Monday, already falls in week 1.
TEST(TrayTip, NumbersArePlainAndTheWeekIsTheDatesIsoWeek) {
    clocktext::CurrentLanguage english;
    const struct {
        clocktext::LocalTime date;
        const char* tip;
    } cases[] = {
        {{2027, 1, 0, 3, 0, 0, 0, 0}, "Sunday, 3 January 2027\nweek 53\nX"},
        {{2027, 1, 1, 4, 0, 0, 0, 0}, "Monday, 4 January 2027\nweek 1\nX"},
        {{2024, 12, 1, 30, 0, 0, 0, 0}, "Monday, 30 December 2024\nweek 1\nX"},
    };
    for (const auto& c : cases) EXPECT_EQ(orvanta::TrayTipText(english, c.date, "X"), c.tip);
}

TEST(TrayTip, ChangesOnlyBetweenDays) {
    const clocktext::LocalTime lastMinute = kSundayInWeek50;
    clocktext::LocalTime laterThatMinute = lastMinute;
    laterThatMinute.second = 59;
    clocktext::LocalTime midnight = {2026, 12, 1, 14, 0, 0, 0, 0};
    // Only the date decides: a different second still counts as the same day, while midnight of
    // the next day, or the same day and time a year earlier, does not.
    EXPECT_TRUE(orvanta::SameDay(lastMinute, laterThatMinute));
    EXPECT_FALSE(orvanta::SameDay(lastMinute, midnight));
    EXPECT_FALSE(orvanta::SameDay(lastMinute, {2025, 12, 6, 13, 23, 59, 0, 0}));
}

}  // namespace
