#include "horalink/logic/ntp_packet.h"

namespace horalink {
namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;
// From 1 January 1900 to 1 January 1970.
constexpr int64_t kSecondsFrom1900To1970 = 2208988800;
constexpr uint8_t kClientMode = 3;
constexpr uint8_t kServerMode = 4;
constexpr uint8_t kVersion = 4;
constexpr uint8_t kUnsynchronised = 3;  // the leap indicator's alarm
constexpr uint8_t kLastStratum = 15;
// Root delay / 2 + root dispersion must stay under 1.5 s; both are in
// units of 2^-16 s, so their sum doubled is compared with 3 s.
constexpr uint64_t kDoubledRootDistanceLimit = 3 << 16;

constexpr size_t kRootDelayAt = 4;
constexpr size_t kRootDispersionAt = 8;
constexpr size_t kReferenceIdAt = 12;
constexpr size_t kKissCodeSize = 4;
constexpr size_t kReferenceAt = 16;
constexpr size_t kOriginAt = 24;
constexpr size_t kReceiveAt = 32;
constexpr size_t kTransmitAt = 40;

uint32_t Read32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 |
           static_cast<uint32_t>(at[2]) << 8 | at[3];
}

uint64_t Read64(const uint8_t* at) {
    return static_cast<uint64_t>(Read32(at)) << 32 | Read32(at + 4);
}

void Write64(uint8_t* at, uint64_t value) {
    for (int i = 7; i >= 0; --i, value >>= 8) at[i] = static_cast<uint8_t>(value);
}

// Exactly, to the last bit of the fraction, and the short way round the
// era; two times half the era apart are not in order either way.
bool InOrder(NtpTimestamp earlier, NtpTimestamp later) {
    return static_cast<int64_t>(later - earlier) >= 0;
}

// A server cannot have sent its reply before it last set its clock. A
// reference time of 0 says only that none is given.
bool ReferenceInOrder(NtpTimestamp reference, NtpTimestamp transmit) {
    return reference == 0 || InOrder(reference, transmit);
}

// Zero is no time: just after the 2036 wrap a receive time of 0 would read
// as a time close to the true one.
bool UsableAnswer(const uint8_t* data, uint8_t stratum, NtpTimestamp receive,
                  NtpTimestamp transmit) {
    const uint8_t leap = data[0] >> 6;
    const uint8_t version = (data[0] >> 3) & 7;
    const uint64_t doubledRootDistance =
        uint64_t{Read32(data + kRootDelayAt)} + 2 * uint64_t{Read32(data + kRootDispersionAt)};
    return (version == 3 || version == 4) && leap != kUnsynchronised && stratum <= kLastStratum &&
           receive != 0 && transmit != 0 && InOrder(receive, transmit) &&
           ReferenceInOrder(Read64(data + kReferenceAt), transmit) &&
           doubledRootDistance < kDoubledRootDistanceLimit;
}

}  // namespace

NtpTimestamp NtpTimestampOf(int64_t unixNanoseconds) {
    int64_t seconds = unixNanoseconds / kNanosecondsPerSecond;
    int64_t nanoseconds = unixNanoseconds % kNanosecondsPerSecond;
    if (nanoseconds < 0) {
        nanoseconds += kNanosecondsPerSecond;
        --seconds;
    }
    const uint64_t era = static_cast<uint64_t>(seconds + kSecondsFrom1900To1970) & 0xFFFFFFFFu;
    // Rounded to the nearest step of 2^-32 s, so that a nanosecond count
    // comes back unchanged.
    const uint64_t fraction =
        ((static_cast<uint64_t>(nanoseconds) << 32) + kNanosecondsPerSecond / 2) /
        kNanosecondsPerSecond;
    return era << 32 | fraction;
}

int64_t NanosecondsBetween(NtpTimestamp from, NtpTimestamp to) {
    // The difference modulo 2^64, read as signed: whole seconds above, a
    // fraction that is never negative below.
    const int64_t difference = static_cast<int64_t>(to - from);
    const int64_t seconds = difference >> 32;
    const uint64_t fraction = static_cast<uint64_t>(difference) & 0xFFFFFFFFu;
    return seconds * kNanosecondsPerSecond +
           static_cast<int64_t>((fraction * kNanosecondsPerSecond + (1u << 31)) >> 32);
}

std::array<uint8_t, kNtpPacketSize> NtpRequest(NtpTimestamp transmit) {
    std::array<uint8_t, kNtpPacketSize> request{};
    request[0] = kVersion << 3 | kClientMode;
    Write64(request.data() + kTransmitAt, transmit);
    return request;
}

NtpReply ReadNtpReply(const uint8_t* data, size_t size, NtpTimestamp sent) {
    NtpReply reply;
    if (size < kNtpPacketSize) return reply;
    if ((data[0] & 7) != kServerMode || Read64(data + kOriginAt) != sent) return reply;
    const uint8_t stratum = data[1];
    if (stratum == 0) {
        reply.kind = NtpReplyKind::KissOfDeath;
        reply.kissCode.assign(reinterpret_cast<const char*>(data + kReferenceIdAt), kKissCodeSize);
        return reply;
    }
    reply.receive = Read64(data + kReceiveAt);
    reply.transmit = Read64(data + kTransmitAt);
    reply.kind = UsableAnswer(data, stratum, reply.receive, reply.transmit)
                     ? NtpReplyKind::Usable
                     : NtpReplyKind::Unusable;
    return reply;
}

ClockSample MeasureExchange(NtpTimestamp t1, NtpTimestamp t2, NtpTimestamp t3, NtpTimestamp t4) {
    const int64_t there = NanosecondsBetween(t1, t2);
    const int64_t back = NanosecondsBetween(t4, t3);
    return {(there + back) / 2, NanosecondsBetween(t1, t4) - NanosecondsBetween(t2, t3)};
}

}  // namespace horalink
