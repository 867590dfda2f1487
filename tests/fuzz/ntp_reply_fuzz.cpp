// An NTP reply as it may arrive: any bytes, in a buffer of exactly their
// size so that the sanitizer sees any read past it. The request's origin is
// taken from the reply itself, so the fuzzer reaches the checks behind it.
// A reply that is used must pass every rule, checked here from the bytes
// by other means than the reader's; one to another request is never used.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "fuzz_input.h"
#include "horalink/logic/ntp_packet.h"

namespace {

using horalink::NtpReplyKind;
using horalink::NtpTimestamp;

constexpr size_t kMostBytes = 200;

uint64_t BigEndian(const uint8_t* at, size_t bytes) {
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i) value = value << 8 | at[i];
    return value;
}

void CheckUsable(const uint8_t* p, size_t size, const horalink::NtpReply& reply) {
    FUZZ_CHECK(size >= 48);
    const int leap = p[0] >> 6;
    const int version = p[0] >> 3 & 7;
    FUZZ_CHECK((p[0] & 7) == 4);
    FUZZ_CHECK(version == 3 || version == 4);
    FUZZ_CHECK(leap != 3);
    FUZZ_CHECK(p[1] >= 1 && p[1] <= 15);
    FUZZ_CHECK(reply.receive == BigEndian(p + 32, 8));
    FUZZ_CHECK(reply.transmit == BigEndian(p + 40, 8));
    FUZZ_CHECK(reply.transmit != 0);
    FUZZ_CHECK(reply.receive != 0);
    FUZZ_CHECK(static_cast<int64_t>(reply.transmit - reply.receive) >= 0);
    const uint64_t reference = BigEndian(p + 16, 8);
    FUZZ_CHECK(reference == 0 || static_cast<int64_t>(reply.transmit - reference) >= 0);
    const double rootDelay = static_cast<double>(BigEndian(p + 4, 4)) / 65536;
    const double rootDispersion = static_cast<double>(BigEndian(p + 8, 4)) / 65536;
    FUZZ_CHECK(rootDelay / 2 + rootDispersion < 1.5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t kept = std::min(size, kMostBytes);
    std::unique_ptr<uint8_t[]> reply(new uint8_t[kept]);
    std::copy(data, data + kept, reply.get());
    const NtpTimestamp origin = kept >= 32 ? BigEndian(reply.get() + 24, 8) : 0x0123456789ABCDEFu;

    const horalink::NtpReply read = horalink::ReadNtpReply(reply.get(), kept, origin);
    if (read.kind == NtpReplyKind::Usable) CheckUsable(reply.get(), kept, read);
    if (read.kind == NtpReplyKind::KissOfDeath) {
        FUZZ_CHECK(kept >= 48 && (reply[0] & 7) == 4 && reply[1] == 0);
    }
    FUZZ_CHECK(horalink::ReadNtpReply(reply.get(), kept, origin + 1).kind == NtpReplyKind::NotOurs);
    return 0;
}
