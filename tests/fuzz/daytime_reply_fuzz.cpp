// The daytime reply as it arrives: whole and at every length it can have
// while the worker reads it, each in a buffer of exactly that size so that
// the sanitizer sees any read past it. A reply that is read must give a time
// in range that converts to local time and back without losing a millisecond.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "horalink/clock_time.h"
#include "horalink/daytime_reply.h"
#include "fuzz_input.h"

namespace {

using horalink::ClockTime;

bool InRange(const ClockTime& t, unsigned firstYear, unsigned lastYear) {
    return t.year >= firstYear && t.year <= lastYear && t.month >= 1 && t.month <= 12 &&
           t.day >= 1 && t.day <= horalink::DaysInMonth(t.year, t.month) && t.hour <= 23 &&
           t.minute <= 59 && t.second <= 59 && t.milliseconds <= 999;
}

// Zones from the far west to the far east, half-hour ones among them, and
// delays from none to past the worker's time-out.
constexpr int32_t kBiases[] = {720, 300, 1, 0, -60, -330, -345, -840};
constexpr uint32_t kDelays[] = {0, 1, 999, 4000, 86400000};

void CheckConversions(const ClockTime& utc) {
    const int64_t utcMs = horalink::MillisecondsSinceEpoch(utc);
    FUZZ_CHECK(horalink::ClockTimeFromEpochMilliseconds(utcMs) == utc);
    for (const int32_t bias : kBiases) {
        for (const uint32_t delay : kDelays) {
            const ClockTime local = horalink::LocalClockTime(utc, delay, bias);
            FUZZ_CHECK(InRange(local, 1999, 2100));
            // UTC = local time + bias, and the delay moves the time on.
            FUZZ_CHECK(horalink::MillisecondsSinceEpoch(local) + int64_t{bias} * 60000 ==
                       utcMs + delay);
        }
        FUZZ_CHECK(horalink::BiasMinutes(utc, horalink::LocalClockTime(utc, 0, bias)) == bias);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t kept = std::min(size, horalink::kDaytimeReplySize);
    bool completeBefore = false;
    for (size_t length = 0; length <= kept; ++length) {
        std::unique_ptr<char[]> reply(new char[length]);
        std::copy(data, data + length, reply.get());
        // Once the line is whole, more bytes do not make it less so.
        const bool complete = horalink::HoldsCompleteLine(reply.get(), length);
        FUZZ_CHECK(complete || !completeBefore);
        completeBefore = complete;
        if (const auto utc = horalink::ReadDaytimeReply(reply.get(), length)) {
            FUZZ_CHECK(InRange(*utc, 2000, 2099));
            CheckConversions(*utc);
        }
    }
    return 0;
}
