// Setting the clock to a server's time to the millisecond: the time is
// carried forward from the moment it was measured by the performance
// counter, which no one sets, so a step made minutes later (after the user
// was asked) or after something else moved the clock is still right; and
// an offset smaller than the measurement can tell is not stepped at all.
#pragma once

#include <cstdint>
#include <functional>

#include "horalink/logic/ntp_packet.h"

namespace horalink {

// The system clock (nanoseconds since 1970, UTC) and the performance
// counter, read together.
struct ClockReading {
    int64_t clock = 0;
    int64_t counter = 0;
};

// The server's time at one reading of the counter.
struct TimeAnchor {
    int64_t serverTime = 0;  // nanoseconds since 1970 (UTC)
    int64_t counter = 0;
};

// The server's time at that reading: the clock then plus the offset.
TimeAnchor AnchorOf(const ClockReading& reading, int64_t offsetNanoseconds);

// The server's time when the counter, at `frequency` ticks a second, reads
// `counter`.
int64_t ServerTimeAt(const TimeAnchor& anchor, int64_t counter, int64_t frequency);

// To the nearest millisecond, a half away from zero, in nanoseconds.
int64_t NearestMillisecond(int64_t nanoseconds);

// Reads the counter until the server's time has passed the next whole
// millisecond, and gives that time to the nearest millisecond: set at once,
// a clock that counts milliseconds is then right to within the time between
// two reads.
int64_t AwaitMillisecondBoundary(const TimeAnchor& anchor, int64_t frequency,
                                 const std::function<int64_t()>& readCounter);

// An offset no larger than half the round trip (the reply may have spent
// all of it on either leg) plus 1 ms is within what the measurement can
// tell: the clock is already right, and a step could only make it jump.
int64_t NoStepBound(const ClockSample& sample);
bool AlreadyCorrect(const ClockSample& sample);
// That bound in whole milliseconds, rounded up, as the user is told it.
int64_t NoStepBoundMilliseconds(const ClockSample& sample);

}  // namespace horalink
