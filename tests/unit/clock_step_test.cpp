// Carrying a server's time forward by the performance counter, rounding it
// to the millisecond the clock is set to, the wait for that millisecond,
// and the offsets too small to step.
#include <gtest/gtest.h>

#include <vector>

#include "horalink/logic/clock_step.h"

namespace horalink {
namespace {

constexpr int64_t kMs = 1000000;  // nanoseconds
constexpr int64_t kSecond = 1000 * kMs;
// 2026-12-13 12:00:00 UTC.
constexpr int64_t kToday = 1797163200 * kSecond;

// ServerTimeAt adds the ticks since the anchor, turned into nanoseconds and truncated, to the
// server's time: a 10 MHz tick is 100 ns and a 3 GHz tick is 0. An hour at 3 GHz is 1.08e13 ticks,
// and multiplying that by 1e9 would pass the int64 limit of about 9.2e18, so the conversion must
// not form that product. A counter before the anchor gives an earlier time.
TEST(ClockStep, TheServersTimeIsCarriedForwardByTheCounter) {
    const struct {
        const char* what;
        TimeAnchor anchor;
        int64_t counter;
        int64_t frequency;
        int64_t expected;
    } cases[] = {
        {"at the anchor", {kToday, 5000}, 5000, 10000000, kToday},
        {"one tick of 10 MHz later", {kToday, 5000}, 5001, 10000000, kToday + 100},
        {"a tick of 3 GHz, truncated", {kToday, 0}, 1, 3000000000, kToday},
        {"an hour of a 3 GHz counter",
         {kToday, 7},
         7 + 3600 * int64_t{3000000000},
         3000000000,
         kToday + 3600 * kSecond},
        {"a day of a 10 MHz counter",
         {kToday, 0},
         86400 * int64_t{10000000},
         10000000,
         kToday + 86400 * kSecond},
        {"before the anchor", {kToday, 1000}, 0, 10000000, kToday - 100 * 1000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ServerTimeAt(c.anchor, c.counter, c.frequency), c.expected) << c.what;
    }
    // AnchorOf shifts the reading's time by the offset and keeps its counter, so later counter
    // reads carry the corrected time.
    const ClockReading reading = {kToday, 42};
    const TimeAnchor anchor = AnchorOf(reading, -250 * kMs);
    EXPECT_EQ(anchor.serverTime, kToday - 250 * kMs);
    EXPECT_EQ(anchor.counter, 42);
}

// Halves round away from zero on both sides: 0.5 ms goes up to 1 ms, and -1.5 ms goes down to -2
// ms.
TEST(ClockStep, RoundsToTheNearestMillisecond) {
    const struct {
        int64_t nanoseconds;
        int64_t expected;
    } cases[] = {
        {kToday, kToday},
        {kToday + 499999, kToday},
        {kToday + 500000, kToday + kMs},
        {kToday + 999999, kToday + kMs},
        {kToday - 1, kToday},
        {0, 0},
        {-1499999, -kMs},
        {-1500000, -2 * kMs},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NearestMillisecond(c.nanoseconds), c.expected) << c.nanoseconds;
    }
}

// A counter of 1 GHz, so a tick is a nanosecond, read in steps of the given
// length: the wait ends at the first read past the next whole millisecond.
TEST(ClockStep, WaitsForTheNextMillisecondThenGivesIt) {
    // Traced for fast reads: read k sees 0.3 ms + k × 0.1 ms past kToday, and the eighth read (k =
    // 7) is the first to reach 1 ms; that read's time, rounded to the millisecond, is returned. A
    // first read exactly on a boundary does not end the wait. A slow read lands at 2.7 ms and
    // gives 3 ms.
    const struct {
        const char* what;
        int64_t anchorTime;
        int64_t step;  // ticks between two reads
        int64_t expected;
        int reads;
    } cases[] = {
        {"fast reads", kToday + 300 * 1000, 100 * 1000, kToday + kMs, 8},
        {"just past a boundary", kToday + 1, 100 * 1000, kToday + kMs, 11},
        {"on a boundary: the next one", kToday, 250 * 1000, kToday + kMs, 5},
        {"a read slower than a millisecond", kToday + 300 * 1000, 2400 * 1000, kToday + 3 * kMs, 2},
    };
    for (const auto& c : cases) {
        int64_t counter = 0;
        int reads = 0;
        const int64_t set = AwaitMillisecondBoundary({c.anchorTime, 0}, 1000000000, [&] {
            const int64_t now = counter;
            counter += c.step;
            ++reads;
            return now;
        });
        EXPECT_EQ(set, c.expected) << c.what;
        EXPECT_EQ(reads, c.reads) << c.what;
    }
    // With frequency 0 the counter is read once, and the anchor time, 0.7 ms past kToday, is
    // returned rounded to 1 ms.
    int reads = 0;
    EXPECT_EQ(AwaitMillisecondBoundary({kToday + 700 * 1000, 0}, 0,
                                       [&] {
                                           ++reads;
                                           return int64_t{5};
                                       }),
              kToday + kMs)
        << "a counter without a frequency: no wait";
    EXPECT_EQ(reads, 1);
}

// The bound is 1 ms plus half the delay, a negative delay counting as 0, and an offset equal to it
// still counts as correct. NoStepBoundMilliseconds rounds the bound up to whole milliseconds: 1 ms
// plus half of 0.5 ms is 1.25 ms and reports 2, and a 20 ms delay reports 11.
TEST(ClockStep, AnOffsetWithinHalfTheRoundTripAndAMillisecondIsNotStepped) {
    const struct {
        ClockSample sample;
        bool correct;
        int64_t boundMs;
    } cases[] = {
        {{kMs, 0}, true, 1},
        {{kMs + 1, 0}, false, 1},
        {{-kMs, 0}, true, 1},
        {{-6 * kMs, 10 * kMs}, true, 6},
        {{-6 * kMs - 1, 10 * kMs}, false, 6},
        {{0, kMs / 2}, true, 2},
        {{2 * kMs, -40 * kMs}, false, 1},  // a negative delay allows nothing extra
        {{3 * kSecond, 20 * kMs}, false, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "offset " << c.sample.offset << " delay " << c.sample.delay);
        EXPECT_EQ(AlreadyCorrect(c.sample), c.correct);
        EXPECT_EQ(NoStepBoundMilliseconds(c.sample), c.boundMs);
    }
}

}  // namespace
}  // namespace horalink
