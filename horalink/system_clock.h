// The system clock, read to the finest step the system offers and set by
// an offset: in UTC, so no zone and no daylight-saving rule is involved.
#pragma once

#include <windows.h>

#include <cstdint>

namespace horalink {

// Nanoseconds since 1970 (UTC), from GetSystemTimePreciseAsFileTime where
// the system has it, else from GetSystemTimeAsFileTime.
int64_t ClockNow();

// Sets the clock to the time it shows now plus the offset, in nanoseconds.
bool StepClock(int64_t offsetNanoseconds);

// The local time, to the second, at a time in nanoseconds since 1970.
SYSTEMTIME LocalTimeAt(int64_t unixNanoseconds);

}  // namespace horalink
