// The system clock, read to the finest step the system offers and set by
// an offset: in UTC, so no zone and no daylight-saving rule is involved.
#pragma once

#include <windows.h>

#include <cstdint>

#include "horalink/logic/clock_step.h"

namespace horalink {

// Nanoseconds since 1970 (UTC), from GetSystemTimePreciseAsFileTime where
// the system has it, else from GetSystemTimeAsFileTime.
int64_t ClockNow();

// The clock as ClockNow reads it and the performance counter, one right
// after the other.
ClockReading ReadClockAndCounter();

// The server's time now, carried forward from the anchor by the counter.
int64_t ServerTimeNow(const TimeAnchor& anchor);

// Sets the clock to the server's time, carried forward from the anchor, as
// that time passes a whole millisecond (a wait of at most one).
bool StepClockTo(const TimeAnchor& anchor);

// The local time, to the second, at a time in nanoseconds since 1970.
SYSTEMTIME LocalTimeAt(int64_t unixNanoseconds);

}  // namespace horalink
