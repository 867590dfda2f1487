// The client side of one NTP exchange: which replies are used, which are
// dropped or refuse us, and the offset and delay from the four timestamps,
// across the 2036 wrap of the seconds.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "horalink/logic/ntp_packet.h"

namespace horalink {
namespace {

// Times here are nanoseconds since 1970, the unit NtpTimestampOf takes. 2208988800 + 2085978496 =
// 2^32, so kEraEnd is the moment the 32-bit seconds since 1900 run out.
constexpr int64_t kSecond = 1000000000;
// 2036-02-07 06:28:16 UTC, when the seconds since 1900 wrap to 0.
constexpr int64_t kEraEnd = 2085978496 * kSecond;
// 2026-12-12 12:00:00 UTC.
constexpr int64_t kToday = 1796990400 * kSecond;

// The client's transmit timestamp. A reply answers us only if its origin field at byte 24 repeats
// these eight bytes, and the spoof case changes one bit of them.
constexpr NtpTimestamp kSent = 0xE9F0A1B2C3D4E5F6u;

// Writes big-endian, as NTP fields are: the loop fills from the last byte back while shifting, so
// 0x00000800 lands as 00 00 08 00.
void Put32(std::vector<uint8_t>& packet, size_t at, uint32_t value) {
    for (int i = 3; i >= 0; --i, value >>= 8) packet[at + i] = static_cast<uint8_t>(value);
}

// A timestamp is seconds in the high word and a 2^-32 s fraction in the low word, each written
// big-endian.
void Put64(std::vector<uint8_t>& packet, size_t at, uint64_t value) {
    Put32(packet, at, static_cast<uint32_t>(value >> 32));
    Put32(packet, at + 4, static_cast<uint32_t>(value));
}

// A good server's reply to kSent: version 4, stratum 2, small root figures,
// its clock last set a minute before.
std::vector<uint8_t> GoodReply() {
    std::vector<uint8_t> packet(48, 0);
    // The leap indicator is in the top two bits, the version in the next three and the mode in the
    // low three. Leap 0, version 4 and mode 4 make a synchronised version-4 server.
    packet[0] = 0 << 6 | 4 << 3 | 4;
    packet[1] = 2;
    Put32(packet, 4, 0x00000800);  // root delay, 31 ms
    Put32(packet, 8, 0x00000800);  // root dispersion
    // The reference, origin, receive and transmit fields sit at 16, 24, 32 and 40. The server
    // sends 1 ms after receiving.
    Put64(packet, 16, NtpTimestampOf(kToday - 60 * kSecond));
    Put64(packet, 24, kSent);
    Put64(packet, 32, NtpTimestampOf(kToday));
    Put64(packet, 40, NtpTimestampOf(kToday + kSecond / 1000));
    return packet;
}

uint64_t Get64(const std::vector<uint8_t>& packet, size_t at) {
    uint64_t value = 0;
    for (size_t i = 0; i < 8; ++i) value = value << 8 | packet[at + i];
    return value;
}

// Rewrites the whole first byte, so a case that changes only the leap or the version must restate
// the other two fields.
void SetHeader(std::vector<uint8_t>& p, int leap, int version, int mode) {
    p[0] = static_cast<uint8_t>(leap << 6 | version << 3 | mode);
}

// Each case starts from GoodReply and changes one thing, so that change alone decides the kind.
TEST(NtpReply, OnlyAGoodAnswerToOurRequestIsUsed) {
    using Change = std::function<void(std::vector<uint8_t>&)>;
    const struct {
        const char* what;
        Change change;
        NtpReplyKind kind;
    } cases[] = {
        {"a good reply", [](auto&) {}, NtpReplyKind::Usable},
        {"version 3", [](auto& p) { SetHeader(p, 0, 3, 4); }, NtpReplyKind::Usable},
        {"a leap second announced", [](auto& p) { SetHeader(p, 1, 4, 4); }, NtpReplyKind::Usable},
        {"stratum 15", [](auto& p) { p[1] = 15; }, NtpReplyKind::Usable},
        {"with a key and digest after it", [](auto& p) { p.resize(68, 0xAB); },
         NtpReplyKind::Usable},
        {"no reference time", [](auto& p) { Put64(p, 16, 0); }, NtpReplyKind::Usable},
        {"the clock set as the reply left",
         [](auto& p) { Put64(p, 16, NtpTimestampOf(kToday + kSecond / 1000)); },
         NtpReplyKind::Usable},
        {"the clock set before the 2036 wrap, the reply sent after it",
         [](auto& p) {
             // The reference seconds are near 2^32 while receive and transmit are near 0. The
             // reply must stay usable, so their order is judged across the wrap, not by raw value.
             Put64(p, 16, NtpTimestampOf(kEraEnd - 60 * kSecond));
             Put64(p, 32, NtpTimestampOf(kEraEnd + kSecond));
             Put64(p, 40, NtpTimestampOf(kEraEnd + kSecond));
         },
         NtpReplyKind::Usable},
        {"root distance just under 1.5 s",
         [](auto& p) {
             // Root figures are 16.16 fixed-point seconds: 0x17FFF is one 2^-16 s step under 1.5
             // s, and 0x18000 below is exactly 1.5 s.
             Put32(p, 4, 0);
             Put32(p, 8, 0x17FFF);
         },
         NtpReplyKind::Usable},

        {"47 bytes", [](auto& p) { p.resize(47); }, NtpReplyKind::NotOurs},
        {"nothing", [](auto& p) { p.clear(); }, NtpReplyKind::NotOurs},
        {"another origin: a spoof", [](auto& p) { Put64(p, 24, kSent ^ 1); },
         NtpReplyKind::NotOurs},
        {"client mode", [](auto& p) { SetHeader(p, 0, 4, 3); }, NtpReplyKind::NotOurs},
        {"broadcast mode", [](auto& p) { SetHeader(p, 0, 4, 5); }, NtpReplyKind::NotOurs},

        {"kiss-o'-death RATE",
         [](auto& p) {
             // Stratum 0 marks a kiss-o'-death, with its four-letter code in the reference ID at
             // bytes 12 to 15.
             p[1] = 0;
             std::memcpy(&p[12], "RATE", 4);
         },
         NtpReplyKind::KissOfDeath},
        {"kiss-o'-death DENY",
         [](auto& p) {
             p[1] = 0;
             std::memcpy(&p[12], "DENY", 4);
         },
         NtpReplyKind::KissOfDeath},
        {"stratum 0, unsynchronised too",
         [](auto& p) {
             // Leap 3 alone gives Unusable a few cases below, but with stratum 0 the reply is
             // still a kiss-o'-death.
             p[1] = 0;
             SetHeader(p, 3, 4, 4);
         },
         NtpReplyKind::KissOfDeath},

        {"the server is unsynchronised", [](auto& p) { SetHeader(p, 3, 4, 4); },
         NtpReplyKind::Unusable},
        {"version 2", [](auto& p) { SetHeader(p, 0, 2, 4); }, NtpReplyKind::Unusable},
        {"version 5", [](auto& p) { SetHeader(p, 0, 5, 4); }, NtpReplyKind::Unusable},
        {"stratum 16", [](auto& p) { p[1] = 16; }, NtpReplyKind::Unusable},
        {"transmit time 0", [](auto& p) { Put64(p, 40, 0); }, NtpReplyKind::Unusable},
        {"receive time 0", [](auto& p) { Put64(p, 32, 0); }, NtpReplyKind::Unusable},
        {"receive time 0 just after the 2036 wrap",
         [](auto& p) {
             // NtpTimestampOf(kEraEnd) is 0, so this receive time is a real moment 1 ms before the
             // transmit. It is refused all the same.
             Put64(p, 16, NtpTimestampOf(kEraEnd - 60 * kSecond));
             Put64(p, 32, 0);
             Put64(p, 40, NtpTimestampOf(kEraEnd + kSecond / 1000));
         },
         NtpReplyKind::Unusable},
        {"the clock set after the reply left",
         [](auto& p) { Put64(p, 16, NtpTimestampOf(kToday + 2 * kSecond / 1000)); },
         NtpReplyKind::Unusable},
        {"received after it was sent",
         [](auto& p) { Put64(p, 32, NtpTimestampOf(kToday + 2 * kSecond / 1000)); },
         NtpReplyKind::Unusable},
        {"root dispersion 1.5 s",
         [](auto& p) {
             Put32(p, 4, 0);
             Put32(p, 8, 0x18000);
         },
         NtpReplyKind::Unusable},
        {"root delay 3 s",
         [](auto& p) {
             // 0x30000 is 3 s of root delay, refused even though the dispersion is 0.
             Put32(p, 4, 0x30000);
             Put32(p, 8, 0);
         },
         NtpReplyKind::Unusable},
        {"root figures at their largest",
         [](auto& p) {
             Put32(p, 4, 0xFFFFFFFF);
             Put32(p, 8, 0xFFFFFFFF);
         },
         NtpReplyKind::Unusable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> packet = GoodReply();
        c.change(packet);
        const NtpReply reply = ReadNtpReply(packet.data(), packet.size(), kSent);
        EXPECT_EQ(reply.kind, c.kind);
        // Here the code is compared as text from the same four bytes, which hold the zeros
        // GoodReply left in the unsynchronised case.
        if (reply.kind == NtpReplyKind::KissOfDeath) {
            EXPECT_EQ(reply.kissCode, std::string(packet.begin() + 12, packet.begin() + 16));
        }
        if (reply.kind == NtpReplyKind::Usable) {
            EXPECT_EQ(reply.receive, Get64(packet, 32));
            EXPECT_EQ(reply.transmit, Get64(packet, 40));
        }
    }
}

TEST(NtpRequest, IsClientModeVersion4WithTheTransmitTimestamp) {
    const auto request = NtpRequest(kSent);
    // 4 << 3 | 3 is leap 0, version 4 and mode 3 (client). The origin and receive fields among
    // bytes 1 to 39 stay zero.
    EXPECT_EQ(request[0], 4 << 3 | 3);
    for (size_t i = 1; i < 40; ++i) EXPECT_EQ(request[i], 0) << "byte " << i;
    std::vector<uint8_t> transmit(8);
    Put64(transmit, 0, kSent);
    // The transmit field holds kSent big-endian, the value that GoodReply echoes as the origin.
    EXPECT_TRUE(std::equal(transmit.begin(), transmit.end(), request.begin() + 40));
}

TEST(NtpTimestamp, CountsFrom1900AndWrapsIn2036) {
    EXPECT_EQ(NtpTimestampOf(0), uint64_t{2208988800} << 32);
    EXPECT_EQ(NtpTimestampOf(kEraEnd), 0u);
    // Half a second before the wrap gives seconds 0xFFFFFFFF and fraction 0x80000000, half of
    // 2^32. Before 1970 the conversion still works: -0.5 s is 2208988799 s plus a half.
    EXPECT_EQ(NtpTimestampOf(kEraEnd - kSecond / 2), 0xFFFFFFFF80000000u);
    EXPECT_EQ(NtpTimestampOf(-kSecond / 2), (uint64_t{2208988799} << 32) | 0x80000000u);
    // The fraction keeps the nanoseconds.
    for (const int64_t ns : {int64_t{1}, int64_t{999999999}, int64_t{123456789}}) {
        // The 2^-32 s step is about 0.23 ns, fine enough for each difference to come back exact.
        EXPECT_EQ(NanosecondsBetween(NtpTimestampOf(kToday), NtpTimestampOf(kToday + ns)), ns);
    }
}

// Differences are taken the short way round the era, so times on both
// sides of the wrap, and clocks decades apart, compare correctly.
TEST(NtpTimestamp, DifferencesCrossTheEraBoundary) {
    // kEraEnd - 1 s has seconds 0xFFFFFFFF and kEraEnd + 1 s has seconds 1, yet the difference is
    // 2 s, with its sign, either way round.
    EXPECT_EQ(
        NanosecondsBetween(NtpTimestampOf(kEraEnd - kSecond), NtpTimestampOf(kEraEnd + kSecond)),
        2 * kSecond);
    EXPECT_EQ(
        NanosecondsBetween(NtpTimestampOf(kEraEnd + kSecond), NtpTimestampOf(kEraEnd - kSecond)),
        -2 * kSecond);
    // 347155200 s is 4018 days. kToday plus that is 2144145600 s after 1970, past kEraEnd, so this
    // span also crosses the wrap.
    const int64_t elevenYears = 347155200 * kSecond;
    EXPECT_EQ(NanosecondsBetween(NtpTimestampOf(kToday), NtpTimestampOf(kToday + elevenYears)),
              elevenYears);
}

TEST(NtpExchange, GivesTheOffsetAndTheDelayOfTheRoundTrip) {
    const int64_t ms = kSecond / 1000;
    const struct {
        const char* what;
        int64_t client;  // when the client sent, by its clock
        int64_t offset;  // the server's clock less the client's
        int64_t there, serverTime, back;
    } cases[] = {
        {"clocks alike", kToday, 0, 10 * ms, 1 * ms, 10 * ms},
        {"client behind", kToday, 2500 * ms, 3 * ms, 0, 3 * ms},
        {"client ahead", kToday, -3 * 86400 * kSecond, 40 * ms, 2 * ms, 40 * ms},
        {"the server past the era's end", kToday, 347155200 * kSecond, 5 * ms, 0, 5 * ms},
        {"both past the era's end", kEraEnd + kSecond, -7 * ms, 1 * ms, 0, 1 * ms},
        {"the client past it, the server not", kEraEnd, -10 * kSecond, 1 * ms, 0, 1 * ms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t t1 = c.client;
        // t2 and t3 are read on the server's clock, so they add the offset, and t4 takes it off
        // again.
        const int64_t t2 = t1 + c.offset + c.there;
        const int64_t t3 = t2 + c.serverTime;
        const int64_t t4 = t3 - c.offset + c.back;
        // Every case has equal there and back times, so half the sum of t2 - t1 and t3 - t4 is
        // exact. In "client behind" these are 2503 ms and 2497 ms, giving 2500 ms, and the delay
        // (t4 - t1) - (t3 - t2) is 6 ms.
        const ClockSample sample = MeasureExchange(NtpTimestampOf(t1), NtpTimestampOf(t2),
                                                   NtpTimestampOf(t3), NtpTimestampOf(t4));
        EXPECT_EQ(sample.offset, c.offset);
        EXPECT_EQ(sample.delay, c.there + c.back);
    }
}

}  // namespace
}  // namespace horalink
