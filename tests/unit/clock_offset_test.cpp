// What the answers of an attempt add up to: the offset several servers
// agree on, the step that needs the user's word, and its length in words.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "horalink/logic/clock_offset.h"
#include "horalink/logic/server_list.h"

namespace horalink {
namespace {

// Offsets and delays here are in nanoseconds: kMs is a millisecond and kSecond a second.
constexpr int64_t kMs = 1000000;
constexpr int64_t kSecond = 1000 * kMs;

// A lone sample is taken as it stands, however far off. With more, two samples agree when their
// offsets lie within a window that these cases pin at 100 ms for quick replies and 500 ms for two
// 400 ms round trips, a negative delay adding nothing. When no pair agrees there is no result.
TEST(AgreedSample, TheMedianOfTheLargestGroupThatAgrees) {
    const struct {
        const char* what;
        std::vector<ClockSample> samples;
        // The median offset of the group, and with an even count the mean of the middle two: 4 ms
        // and 2 ms give 3 ms.
        std::optional<int64_t> offset;
        // The largest delay in the group: once the 10 s sample is left out, delays 2 and 4 give 4.
        int64_t delay;
    } cases[] = {
        {"one server, however far off",
         {{400 * 86400 * kSecond, 9 * kMs}},
         400 * 86400 * kSecond,
         9 * kMs},
        {"three that agree", {{30 * kMs, 1}, {10 * kMs, 2}, {20 * kMs, 3}}, 20 * kMs, 3},
        {"one 10 s off", {{10 * kSecond, 1}, {4 * kMs, 2}, {2 * kMs, 4}}, 3 * kMs, 4},
        {"two 100 ms apart still agree", {{0, 1}, {100 * kMs, 1}}, 50 * kMs, 1},
        {"two apart by a nanosecond more", {{0, 1}, {100 * kMs + 1, 1}}, std::nullopt, 0},
        {"three spread 10 s apart",
         {{0, 1}, {10 * kSecond, 1}, {20 * kSecond, 1}},
         std::nullopt,
         0},
        {"a pair that agrees beside one that does not",
         {{-5 * kSecond, 1}, {-5 * kSecond + kMs, 2}, {kSecond, 3}},
         -5 * kSecond + kMs / 2,
         2},
        {"slow round trips leave room: 300 ms apart with 400 ms each",
         {{0, 400 * kMs}, {300 * kMs, 400 * kMs}},
         150 * kMs,
         400 * kMs},
        {"but not beyond it", {{0, 400 * kMs}, {500 * kMs + 1, 400 * kMs}}, std::nullopt, 0},
        {"a late reply cannot pull a far one in",
         {{0, 3 * kSecond}, {10 * kSecond, 1}},
         std::nullopt,
         0},
        {"a negative delay allows nothing extra",
         {{0, -kSecond}, {100 * kMs + 1, 1}},
         std::nullopt,
         0},
        {"agreement is pairwise: of a chain the first pair",
         {{180 * kMs, 1}, {90 * kMs, 1}, {0, 1}},
         45 * kMs,
         1},
        {"none", {}, std::nullopt, 0},
    };
    // In the chain, 0 and 90 ms agree and so do 90 and 180 ms, but 0 and 180 ms do not; the case
    // expects 45 ms, the pair with the smaller offsets.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ClockSample> agreed = AgreedSample(c.samples);
        // ASSERT ends the test on a mismatch, so c.offset is dereferenced only when it holds a
        // value.
        ASSERT_EQ(agreed.has_value(), c.offset.has_value());
        if (!agreed) continue;
        EXPECT_EQ(agreed->offset, *c.offset);
        EXPECT_EQ(agreed->delay, c.delay);
    }
}

// Only a step beyond 1000 s either way is large, not the bound itself. The most negative int64
// must count as large although its magnitude does not fit in int64.
TEST(LargeStep, IsMoreThanAThousandSecondsOrForALoneAnswerASecond) {
    EXPECT_FALSE(IsLargeStep(0));
    EXPECT_FALSE(IsLargeStep(1000 * kSecond));
    EXPECT_FALSE(IsLargeStep(-1000 * kSecond));
    EXPECT_TRUE(IsLargeStep(1000 * kSecond + 1));
    EXPECT_TRUE(IsLargeStep(-1000 * kSecond - 1));
    EXPECT_TRUE(IsLargeStep(std::numeric_limits<int64_t>::min()));

    // AsksBeforeStep uses 1 s for a lone answer and 1000 s when servers agreed, both exclusive: 1
    // s + 1 ns asks when lone but not otherwise.
    const struct {
        int64_t offset;
        bool lone;
        bool asks;
    } cases[] = {
        {kSecond, true, false},           {kSecond + 1, true, true},
        {-kSecond - 1, true, true},       {kSecond + 1, false, false},
        {1000 * kSecond, false, false},   {1000 * kSecond + 1, false, true},
        {-1000 * kSecond - 1, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AsksBeforeStep(c.offset, c.lone), c.asks) << c.offset << (c.lone ? " lone" : "");
    }
}

// The length is first rounded to the nearest second, so 1000.5 s shows 41 seconds, and 5 ms short
// of 3 days 2 hours still shows that. Then only the two largest units from the first nonzero one
// are written, the second left out when zero and smaller units cut rather than rounded. The most
// negative int64 is 106751 days 23 h 47 min, shown as 106751 days 23 hours.
TEST(DurationInWords, TheTwoLargestUnits) {
    // Pairs of singular and plural, largest unit first; a count of 1 takes the singular.
    const DurationUnits english = {
        {L"day", L"days"}, {L"hour", L"hours"}, {L"minute", L"minutes"}, {L"second", L"seconds"}};
    const int64_t hour = 3600 * kSecond;
    const int64_t day = 24 * hour;
    const struct {
        int64_t length;
        const wchar_t* words;
    } cases[] = {
        {3 * day + 2 * hour + 5 * 60 * kSecond, L"3 days 2 hours"},
        {-(3 * day + 2 * hour), L"3 days 2 hours"},
        {3 * day + 2 * hour - 5 * kMs, L"3 days 2 hours"},
        {day + 5 * 60 * kSecond, L"1 day"},
        {hour + 60 * kSecond + 499 * kMs, L"1 hour 1 minute"},
        {1000 * kSecond + 499 * kMs, L"16 minutes 40 seconds"},
        {1000 * kSecond + 500 * kMs, L"16 minutes 41 seconds"},
        {59 * kSecond, L"59 seconds"},
        {0, L"0 seconds"},
        {40000 * day, L"40000 days"},
        {std::numeric_limits<int64_t>::min(), L"106751 days 23 hours"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DurationInWords(c.length, english), c.words) << c.length;
    }
}

// Only a lowercase ntp: prefix is read as a host and optional port, port 0 meaning none was given.
// Brackets hold an IPv6 host, an unbracketed host with several colons is taken whole, and a bad
// port or bracket leaves the host empty. Without the prefix the entry is a daytime host unless it
// is the pool name or ends in .pool.ntp.org.
TEST(TimeServerOf, ThePoolAndNtpEntriesSpeakNtp) {
    const struct {
        const char* entry;
        TimeProtocol protocol;
        const char* host;
        uint16_t port;
    } cases[] = {
        {"time.nist.gov", TimeProtocol::Daytime, "time.nist.gov", 0},
        {"127.0.0.1", TimeProtocol::Daytime, "127.0.0.1", 0},
        {"pool.ntp.org", TimeProtocol::Ntp, "pool.ntp.org", 0},
        {"south-america.pool.ntp.org", TimeProtocol::Ntp, "south-america.pool.ntp.org", 0},
        {"ntp:127.0.0.1", TimeProtocol::Ntp, "127.0.0.1", 0},
        {"ntp:127.0.0.1:123", TimeProtocol::Ntp, "127.0.0.1", 123},
        {"ntp:time.example", TimeProtocol::Ntp, "time.example", 0},
        {"ntp:time.example:10123", TimeProtocol::Ntp, "time.example", 10123},
        {"ntp:[::1]", TimeProtocol::Ntp, "::1", 0},
        {"ntp:[::1]:123", TimeProtocol::Ntp, "::1", 123},
        {"ntp:[2001:db8::7]:65535", TimeProtocol::Ntp, "2001:db8::7", 65535},
        {"ntp:2001:db8::7", TimeProtocol::Ntp, "2001:db8::7", 0},
        {"ntp:", TimeProtocol::Ntp, "", 0},
        // No host where the port or the brackets are wrong.
        {"ntp:time.example:", TimeProtocol::Ntp, "", 0},
        {"ntp:time.example:0", TimeProtocol::Ntp, "", 0},
        {"ntp:time.example:65536", TimeProtocol::Ntp, "", 0},
        {"ntp:time.example:12a", TimeProtocol::Ntp, "", 0},
        {"ntp:time.example:-1", TimeProtocol::Ntp, "", 0},
        {"ntp:[::1", TimeProtocol::Ntp, "", 0},
        {"ntp:[::1]123", TimeProtocol::Ntp, "", 0},
        {"ntp:[::1]:99999", TimeProtocol::Ntp, "", 0},
        {"NTP:127.0.0.1", TimeProtocol::Daytime, "NTP:127.0.0.1", 0},
        {"xpool.ntp.org", TimeProtocol::Daytime, "xpool.ntp.org", 0},
        {"", TimeProtocol::Daytime, "", 0},
    };
    for (const auto& c : cases) {
        const TimeServer server = TimeServerOf(c.entry);
        EXPECT_EQ(server.protocol, c.protocol) << c.entry;
        EXPECT_EQ(server.host, c.host) << c.entry;
        EXPECT_EQ(server.port, c.port) << c.entry;
    }
    // The built-in list must hold its 26 daytime entries first and only NTP entries after them.
    for (size_t i = 0; i < kServerCount; ++i) {
        EXPECT_EQ(TimeServerOf(kServers[i]).protocol,
                  i < 26 ? TimeProtocol::Daytime : TimeProtocol::Ntp)
            << kServers[i];
    }
}

}  // namespace
}  // namespace horalink
