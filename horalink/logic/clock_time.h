// Calendar time without a zone, as a daytime server gives it, and the
// arithmetic that turns it into an offset from the client's clock.
#pragma once

#include <cstdint>

namespace horalink {

struct ClockTime {
    uint16_t year;
    uint16_t month;  // 1 to 12
    uint16_t day;    // 1 to the month's length
    uint16_t hour;   // 0 to 23
    uint16_t minute;
    uint16_t second;
    uint16_t milliseconds;
};

bool operator==(const ClockTime& a, const ClockTime& b);

bool IsLeapYear(unsigned year);
unsigned DaysInMonth(unsigned year, unsigned month);  // month 1 to 12

// Days since 1 January 1970 (negative before it).
int64_t DaysSinceEpoch(unsigned year, unsigned month, unsigned day);

int64_t MillisecondsSinceEpoch(const ClockTime& time);

// The offset to add to the client's clock, in nanoseconds, from a server's
// UTC time read between two readings of the client's clock (nanoseconds
// since 1970): before the connect and once the reply had arrived. The
// server sent its time about half way between them.
int64_t DaytimeOffset(const ClockTime& serverUtc, int64_t beforeConnect, int64_t afterReceive);

}  // namespace horalink
