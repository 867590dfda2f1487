// One exchange of the simple network time protocol, client side: the
// 48-byte request, what makes a reply usable, and the offset and delay
// measured from the four timestamps. Nothing in a reply is trusted.
//
// An NTP timestamp counts seconds since 1900 in its high 32 bits, which
// wrap on 7 February 2036, and a binary fraction in its low 32 bits. Every
// time is only ever compared with another within the same exchange, as a
// signed difference modulo 2^64, so a reply from after the wrap is dated
// correctly as long as the two clocks are less than 68 years apart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace horalink {

constexpr size_t kNtpPacketSize = 48;
constexpr uint16_t kNtpPort = 123;

using NtpTimestamp = uint64_t;

// The NTP timestamp of a time given in nanoseconds since 1970 (UTC).
NtpTimestamp NtpTimestampOf(int64_t unixNanoseconds);

// to − from in nanoseconds, the shorter way round the 2^32-second era.
int64_t NanosecondsBetween(NtpTimestamp from, NtpTimestamp to);

// Client mode, version 4; the transmit timestamp is the one a reply must
// give back as its origin.
std::array<uint8_t, kNtpPacketSize> NtpRequest(NtpTimestamp transmit);

enum class NtpReplyKind {
    NotOurs,      // too short, not a server's reply, or not to our request: dropped
    KissOfDeath,  // the server asks us to stop asking it
    Unusable,     // an answer, but one whose time must not be used
    Usable,
};

struct NtpReply {
    NtpReplyKind kind = NtpReplyKind::NotOurs;
    NtpTimestamp receive = 0;   // T2: when the server received the request
    NtpTimestamp transmit = 0;  // T3: when it sent the reply
    std::string kissCode;       // a kiss-o'-death's four letters, as they came
};

// The reply to a request whose transmit timestamp was `sent`.
NtpReply ReadNtpReply(const uint8_t* data, size_t size, NtpTimestamp sent);

// What one exchange measured: the offset to add to the client's clock and
// the round trip's network delay, both in nanoseconds.
struct ClockSample {
    int64_t offset;
    int64_t delay;
};

// t1 the client's send, t2 the server's receive, t3 the server's send, t4
// the client's receive.
ClockSample MeasureExchange(NtpTimestamp t1, NtpTimestamp t2, NtpTimestamp t3, NtpTimestamp t4);

}  // namespace horalink
