/*
 * Carries a measured offset forward by the performance counter. AnchorOf pins the server's time to
 * one counter reading, and ServerTimeAt advances it by the ticks counted since.
 * AwaitMillisecondBoundary spins on that time until it crosses a whole millisecond, then rounds
 * it. NoStepBound and its two users judge from a sample's round trip whether a step is worth
 * taking.
 */
#include "horalink/logic/clock_step.h"

#include <algorithm>

namespace horalink {
namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;
constexpr int64_t kNanosecondsPerMillisecond = 1000000;

// The time the counter counted, in nanoseconds, in two parts so that an
// interval of hours cannot overflow.
int64_t NanosecondsOfTicks(int64_t ticks, int64_t frequency) {
    // A zero or negative frequency gives no elapsed time, so the server time stays at the anchor.
    if (frequency <= 0) return 0;
    const int64_t seconds = ticks / frequency;
    const int64_t rest = ticks % frequency;
    // Splitting keeps rest times 10^9 below frequency times 10^9. For example, 25 ticks at 10 a
    // second is 2 s plus 5 * 10^9 / 10, which is 2.5 s.
    return seconds * kNanosecondsPerSecond + rest * kNanosecondsPerSecond / frequency;
}

int64_t FloorMillisecond(int64_t nanoseconds) {
    int64_t whole = nanoseconds / kNanosecondsPerMillisecond;
    // Division truncates toward zero, so a negative remainder means one millisecond too many: -1.5
    // ms gives -1, which is lowered to -2.
    if (nanoseconds % kNanosecondsPerMillisecond < 0) --whole;
    return whole * kNanosecondsPerMillisecond;
}

}  // namespace

TimeAnchor AnchorOf(const ClockReading& reading, int64_t offsetNanoseconds) {
    return {reading.clock + offsetNanoseconds, reading.counter};
}

int64_t ServerTimeAt(const TimeAnchor& anchor, int64_t counter, int64_t frequency) {
    return anchor.serverTime + NanosecondsOfTicks(counter - anchor.counter, frequency);
}

int64_t NearestMillisecond(int64_t nanoseconds) {
    const int64_t half = kNanosecondsPerMillisecond / 2;
    // A negative value is rounded by its magnitude, so a half goes away from zero: -1.5 ms becomes
    // -FloorMillisecond(2 ms), which is -2 ms.
    return nanoseconds >= 0 ? FloorMillisecond(nanoseconds + half)
                            : -FloorMillisecond(half - nanoseconds);
}

int64_t AwaitMillisecondBoundary(const TimeAnchor& anchor, int64_t frequency,
                                 const std::function<int64_t()>& readCounter) {
    const int64_t start = ServerTimeAt(anchor, readCounter(), frequency);
    // A counter without a frequency never moves the time: nothing to wait for.
    if (frequency <= 0) return NearestMillisecond(start);
    // The next whole millisecond strictly after start, even when start lies exactly on one.
    const int64_t boundary = FloorMillisecond(start) + kNanosecondsPerMillisecond;
    int64_t now = 0;
    do {
        now = ServerTimeAt(anchor, readCounter(), frequency);
    } while (now < boundary);
    return NearestMillisecond(now);
}

int64_t NoStepBound(const ClockSample& sample) {
    // A negative delay counts as zero and leaves only the 1 ms. A delay of 30 ms gives 15 + 1 = 16
    // ms.
    return std::max<int64_t>(sample.delay, 0) / 2 + kNanosecondsPerMillisecond;
}

bool AlreadyCorrect(const ClockSample& sample) {
    const int64_t bound = NoStepBound(sample);
    return sample.offset <= bound && sample.offset >= -bound;
}

int64_t NoStepBoundMilliseconds(const ClockSample& sample) {
    // Rounds up, so 15.5 ms is shown as 16.
    return (NoStepBound(sample) + kNanosecondsPerMillisecond - 1) / kNanosecondsPerMillisecond;
}

}  // namespace horalink
