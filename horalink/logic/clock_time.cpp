#include "horalink/logic/clock_time.h"

namespace horalink {
namespace {

constexpr int64_t kMillisecondsPerDay = 86400000;

// Floor division, so times before the epoch fall on the right day.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

bool operator==(const ClockTime& a, const ClockTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.milliseconds == b.milliseconds;
}

bool IsLeapYear(unsigned year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned DaysInMonth(unsigned year, unsigned month) {
    static const unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[month - 1];
}

// The days-from-civil algorithm on a calendar whose years start in March,
// so the leap day is the last day of its year.
int64_t DaysSinceEpoch(unsigned year, unsigned month, unsigned day) {
    const int64_t y = static_cast<int64_t>(year) - (month <= 2);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;
    const int64_t monthFromMarch = (month + 9) % 12;
    const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int64_t MillisecondsSinceEpoch(const ClockTime& time) {
    const int64_t days = DaysSinceEpoch(time.year, time.month, time.day);
    const int64_t seconds = time.hour * 3600 + time.minute * 60 + time.second;
    return days * kMillisecondsPerDay + seconds * 1000 + time.milliseconds;
}

int64_t DaytimeOffset(const ClockTime& serverUtc, int64_t beforeConnect, int64_t afterReceive) {
    const int64_t server = MillisecondsSinceEpoch(serverUtc) * 1000000;
    return server - beforeConnect - (afterReceive - beforeConnect) / 2;
}

}  // namespace horalink
