#include "clocktext/iso_week.h"

namespace clocktext {
namespace {

bool IsLeapYear(unsigned year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// 1 for January 1st.
unsigned DayOfYear(unsigned year, unsigned month, unsigned day) {
    static const unsigned kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const unsigned index = month >= 1 && month <= 12 ? month - 1 : 0;
    return kDaysBefore[index] + day + (index >= 2 && IsLeapYear(year) ? 1 : 0);
}

// Monday 1 to Sunday 7, by Zeller's congruence.
unsigned IsoWeekday(unsigned year, unsigned month, unsigned day) {
    if (month < 3) {
        month += 12;
        year -= 1;
    }
    const unsigned k = year % 100;
    const unsigned j = year / 100;
    const unsigned saturdayFirst = (day + 13 * (month + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;
    return (saturdayFirst + 5) % 7 + 1;
}

// A year has 53 weeks where it begins on a Thursday, or on a Wednesday in
// a leap year.
unsigned WeeksIn(unsigned year) {
    const unsigned first = IsoWeekday(year, 1, 1);
    return first == 4 || (first == 3 && IsLeapYear(year)) ? 53 : 52;
}

}  // namespace

unsigned IsoWeek(unsigned year, unsigned month, unsigned day) {
    // The week's Thursday decides the year the week belongs to.
    const int week = (static_cast<int>(DayOfYear(year, month, day)) -
                      static_cast<int>(IsoWeekday(year, month, day)) + 10) /
                     7;
    if (week < 1) return WeeksIn(year - 1);
    if (static_cast<unsigned>(week) > WeeksIn(year)) return 1;
    return static_cast<unsigned>(week);
}

}  // namespace clocktext
