// What the answers of one attempt add up to: the offset a name's several
// servers agree on, whether a step is too large to take without asking,
// and that step in words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "horalink/logic/ntp_packet.h"

namespace horalink {

// A pool name stands for many servers; this many of its addresses are asked.
constexpr size_t kMostAddressesAsked = 3;
// Offsets this close count as the same time, beyond what each one's
// round trip leaves open.
constexpr int64_t kAgreementNanoseconds = 100000000;
// A step larger than this (the panic threshold of the reference NTP
// daemon) is only taken when the user says so.
constexpr int64_t kLargeStepNanoseconds = 1000 * int64_t{1000000000};

// One sample is taken as it is. Of several, the largest group whose offsets
// lie within kAgreementNanoseconds plus half of their two round trips of
// each other gives its median; nothing when no two agree.
std::optional<ClockSample> AgreedSample(std::vector<ClockSample> samples);

bool IsLargeStep(int64_t offsetNanoseconds);

// A name of several addresses of which only one answered may have given the
// one bad server: without a second to agree, a step of more than this is
// the user's to take.
constexpr int64_t kLoneAnswerStepNanoseconds = 1000000000;
// Whether the user is asked before the step: a large one, or with a lone
// answer one of more than a second.
bool AsksBeforeStep(int64_t offsetNanoseconds, bool loneAnswer);

// A unit's name for one and for more than one.
struct DurationUnit {
    const wchar_t* one;
    const wchar_t* many;
};
struct DurationUnits {
    DurationUnit day, hour, minute, second;
};

// The length of a step, sign dropped and to the nearest second, in its two
// largest units ("3 days 2 hours"); a unit after the first is left out when
// it is zero.
std::wstring DurationInWords(int64_t nanoseconds, const DurationUnits& units);

}  // namespace horalink
