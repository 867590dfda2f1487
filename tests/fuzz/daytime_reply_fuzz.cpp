// The daytime reply as it arrives: whole and at every length it can have
// while the worker reads it, each in a buffer of exactly that size so that
// the sanitizer sees any read past it. A reply that is read must give a time
// in range that counts the milliseconds its fields say.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "horalink/logic/clock_time.h"
#include "horalink/logic/daytime_reply.h"
#include "fuzz_input.h"

namespace {

using horalink::ClockTime;

bool InRange(const ClockTime& t, unsigned firstYear, unsigned lastYear) {
    return t.year >= firstYear && t.year <= lastYear && t.month >= 1 && t.month <= 12 &&
           t.day >= 1 && t.day <= horalink::DaysInMonth(t.year, t.month) && t.hour <= 23 &&
           t.minute <= 59 && t.second <= 59 && t.milliseconds <= 999;
}

// 2000-01-01 and 2100-01-01 in milliseconds since 1970.
constexpr int64_t kFirstMs = 946684800000;
constexpr int64_t kPastLastMs = 4102444800000;

// The time counts the same milliseconds as its fields say, so the offset
// made from it is the server's time.
void CheckMilliseconds(const ClockTime& utc) {
    const int64_t ms = horalink::MillisecondsSinceEpoch(utc);
    FUZZ_CHECK(ms >= kFirstMs && ms < kPastLastMs);
    FUZZ_CHECK(ms % 1000 == utc.milliseconds);
    FUZZ_CHECK(ms / 1000 % 60 == utc.second);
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
            CheckMilliseconds(*utc);
        }
    }
    return 0;
}
