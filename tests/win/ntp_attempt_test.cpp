// The synchronisation worker speaking NTP: against fake servers that break
// each rule a reply must keep, several servers that agree or not, and,
// where tests/support/with_chronyd.sh runs one around the tests, a real
// chronyd on 127.0.0.1:123. Wine accepts a new clock only
// within half a second of its own, so an attempt that reports success has
// measured the true time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fake_ntp_server.h"
#include "horalink/logic/clock_offset.h"
#include "horalink/sync_attempt.h"
#include "report_box.h"

namespace {

using horalink::ClockSample;
using horalink::SyncAttempt;
using horalink::SyncOutcome;
using horalink::SyncResult;
using Answer = FakeNtpServer::Answer;

constexpr int64_t kMs = 1000000;  // nanoseconds
constexpr int64_t kDayMs = 86400000;
// The attempt's wait, and time to set the clock after it.
constexpr DWORD kReportDeadlineMs = horalink::kNtpWaitMs + 3000;

class NtpAttempt : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(winsock_.Started()); }

    // The result of one attempt that asks the given servers.
    static std::optional<SyncResult> ResultOf(
        const std::vector<horalink::ServerAddress>& addresses) {
        auto box = std::make_shared<ReportBox>();
        SyncAttempt::Start(horalink::TimeProtocol::Ntp, Given(addresses),
                           [box](const SyncResult& r) { box->Put(r); });
        if (!box->Wait(kReportDeadlineMs)) return std::nullopt;
        return box->Result();
    }

    horalink::WinsockSession winsock_{MAKEWORD(2, 2)};
};

// A measured offset is right to within half the round trip (the reply may
// have spent all of it on either leg) and a millisecond of timestamp
// rounding. The bound follows the measured delay, so a busy machine that
// slows the exchange does not fail it.
void ExpectOffsetNear(const ClockSample& sample, int64_t expected) {
    EXPECT_GE(sample.delay, 0);
    EXPECT_LE(std::llabs(sample.offset - expected), sample.delay / 2 + kMs)
        << "offset " << sample.offset << " ns, delay " << sample.delay << " ns";
}

Answer With(void (*change)(Answer&)) {
    Answer answer;
    change(answer);
    return answer;
}

Answer Off(int64_t ms) {
    Answer answer;
    answer.offsetMs = ms;
    return answer;
}

// 2037-01-01 00:00:00 UTC, past the 2036 wrap of NTP's seconds, in
// milliseconds from now.
int64_t MillisecondsTo2037() {
    return 2114380800000 - FakeNtpServer::UnixMillisecondsNow();
}

// One server: what its reply makes of the attempt. A reply that is not to
// our request is dropped, the request is sent once more after a second, and
// the wait runs out; one that breaks a rule ends the attempt at once.
TEST_F(NtpAttempt, EachReplyEndsInItsOutcome) {
    if (!RunsUnderWine()) GTEST_SKIP() << "would set this computer's clock 200 ms off";
    const int64_t to2037 = MillisecondsTo2037();
    const struct {
        const char* what;
        Answer answer;
        SyncOutcome outcome;
        int64_t offsetMs;  // measured, for the outcomes that measure
        int requests = 1;
    } cases[] = {
        {"the true time: within what it can tell", {}, SyncOutcome::AlreadyCorrect, 0},
        {"200 ms ahead", Off(200), SyncOutcome::Synchronised, 200},
        {"200 ms behind", Off(-200), SyncOutcome::Synchronised, -200},
        {"3 days ahead", Off(3 * kDayMs), SyncOutcome::LargeStep, 3 * kDayMs},
        {"3 days behind", Off(-3 * kDayMs), SyncOutcome::LargeStep, -3 * kDayMs},
        {"after the 2036 wrap", Off(to2037), SyncOutcome::LargeStep, to2037},
        {"kiss-o'-death RATE", With([](Answer& a) {
             a.stratum = 0;
             a.kissCode = "RATE";
         }),
         SyncOutcome::Refused, 0},
        {"kiss-o'-death DENY", With([](Answer& a) {
             a.stratum = 0;
             a.kissCode = "DENY";
         }),
         SyncOutcome::Refused, 0},
        {"stratum 0 without a code", With([](Answer& a) { a.stratum = 0; }), SyncOutcome::Refused,
         0},
        {"unsynchronised", With([](Answer& a) { a.leap = 3; }), SyncOutcome::Failed, 0},
        {"stratum 16", With([](Answer& a) { a.stratum = 16; }), SyncOutcome::Failed, 0},
        {"transmit time 0", With([](Answer& a) { a.zeroTransmit = true; }), SyncOutcome::Failed, 0},
        {"received after it was sent", With([](Answer& a) { a.receiveAfterTransmit = true; }),
         SyncOutcome::Failed, 0},
        {"receive time 0", With([](Answer& a) { a.zeroReceive = true; }), SyncOutcome::Failed, 0},
        {"its clock set after it was sent",
         With([](Answer& a) { a.referenceAfterTransmit = true; }), SyncOutcome::Failed, 0},
        {"root dispersion 2 s", With([](Answer& a) { a.rootDispersion = 2 << 16; }),
         SyncOutcome::Failed, 0},
        {"a spoof: another origin", With([](Answer& a) { a.wrongOrigin = true; }),
         SyncOutcome::Failed, 0, 2},
        {"a spoof, then the true reply", With([](Answer& a) { a.spoofFirst = true; }),
         SyncOutcome::AlreadyCorrect, 0},
        {"the first request lost", With([](Answer& a) { a.loseFirst = true; }),
         SyncOutcome::AlreadyCorrect, 0, 2},
        // Its reply comes after the resend's, whose shorter round trip counts.
        {"the first reply 1.5 s late", With([](Answer& a) { a.firstReplyLateMs = 1500; }),
         SyncOutcome::AlreadyCorrect, 0, 2},
        {"client mode", With([](Answer& a) { a.mode = 3; }), SyncOutcome::Failed, 0, 2},
        {"47 bytes", With([](Answer& a) { a.size = 47; }), SyncOutcome::Failed, 0, 2},
        {"no answer", With([](Answer& a) { a.silent = true; }), SyncOutcome::Failed, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeNtpServer server;
        ASSERT_TRUE(server.Listening());
        server.Serve(c.answer);
        const std::optional<SyncResult> result = ResultOf({server.Address()});
        ASSERT_TRUE(result.has_value()) << "a report within the wait";
        EXPECT_EQ(result->outcome, c.outcome);
        if (c.outcome == SyncOutcome::Synchronised || c.outcome == SyncOutcome::LargeStep ||
            c.outcome == SyncOutcome::AlreadyCorrect) {
            ExpectOffsetNear(result->sample, c.offsetMs * kMs);
            EXPECT_LT(result->sample.delay, 1000 * kMs) << "the reply of the shorter round trip";
        }
        EXPECT_EQ(server.Requests(), c.requests) << "a second only where none answered";
    }
}

// The request's transmit timestamp is random and the reply's origin is
// checked against it: no request tells the PC's clock, not even its second
// (an hour's margin either way keeps a chance hit below one in a million
// test runs), no two are alike, and each attempt still measures.
TEST_F(NtpAttempt, TheRequestTellsNothingOfTheClock) {
    constexpr int kAttempts = 6;
    constexpr int64_t kHour = 3600;
    FakeNtpServer server;
    ASSERT_TRUE(server.Listening());
    for (int i = 0; i < kAttempts; ++i) {
        const std::optional<SyncResult> result = ResultOf({server.Address()});
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->outcome, SyncOutcome::AlreadyCorrect);
    }
    const std::vector<uint64_t> transmits = server.RequestTransmits();
    ASSERT_EQ(transmits.size(), static_cast<size_t>(kAttempts));
    const uint64_t now = FakeNtpServer::NtpTimestampOf(FakeNtpServer::UnixMillisecondsNow());
    for (size_t i = 0; i < transmits.size(); ++i) {
        const int64_t secondsFromNow = static_cast<int32_t>((transmits[i] >> 32) - (now >> 32));
        EXPECT_GT(std::llabs(secondsFromNow), kHour) << std::hex << transmits[i];
        for (size_t j = 0; j < i; ++j) EXPECT_NE(transmits[i], transmits[j]);
    }
}

// The servers of one name: the median of those that agree is taken; when
// no two agree, or every one refuses, nothing is set. Where fewer than two
// of the first three answer by the resend, the fourth is asked; a lone
// answer is stepped unasked only up to a second. They listen on ports of
// 127.0.0.1, not on 127.0.0.2 and up: Wine sends a datagram from 127.0.0.1
// whatever loopback address its socket is bound to, and a client connected
// to 127.0.0.2 rightly drops it.
TEST_F(NtpAttempt, SeveralServersAgreeOrNothingIsSet) {
    if (!RunsUnderWine()) GTEST_SKIP() << "would set this computer's clock 200 ms off";
    // 200 ms ahead: far enough to be stepped, near enough for Wine to take.
    const Answer good = Off(200);
    const Answer refusing = With([](Answer& a) {
        a.stratum = 0;
        a.kissCode = "RATE";
    });
    const Answer silent = With([](Answer& a) { a.silent = true; });
    const struct {
        const char* what;
        std::vector<Answer> answers;
        SyncOutcome outcome;
        std::vector<int> requests;  // each server's
    } cases[] = {
        {"one 10 s off", {good, Off(10200), good}, SyncOutcome::Synchronised, {1, 1, 1}},
        {"spread 10 s apart",
         {Off(-9800), good, Off(10200)},
         SyncOutcome::ServersDisagree,
         {1, 1, 1}},
        {"one answers, two refuse",
         {refusing, good, refusing},
         SyncOutcome::Synchronised,
         {1, 1, 1}},
        {"one answers, two are silent",
         {silent, silent, good},
         SyncOutcome::Synchronised,
         {2, 2, 1}},
        {"all refuse", {refusing, refusing, refusing}, SyncOutcome::Refused, {1, 1, 1}},
        {"two refuse, one is silent", {refusing, silent, refusing}, SyncOutcome::Failed, {1, 2, 1}},
        {"the fourth stands in for the silent",
         {silent, good, silent, good},
         SyncOutcome::Synchronised,
         {2, 1, 2, 1}},
        {"no fourth while two answer",
         {good, silent, good, good},
         SyncOutcome::Synchronised,
         {1, 2, 1, 0}},
        {"a lone answer 10 s off asks first",
         {silent, Off(10000), silent, silent},
         SyncOutcome::LargeStep,
         {2, 1, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<FakeNtpServer>> servers;
        std::vector<horalink::ServerAddress> addresses;
        for (const Answer& answer : c.answers) {
            servers.push_back(std::make_unique<FakeNtpServer>());
            ASSERT_TRUE(servers.back()->Listening());
            servers.back()->Serve(answer);
            addresses.push_back(servers.back()->Address());
        }
        const std::optional<SyncResult> result = ResultOf(addresses);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->outcome, c.outcome);
        if (c.outcome == SyncOutcome::Synchronised) {
            ExpectOffsetNear(result->sample, 200 * kMs);
        }
        for (size_t i = 0; i < servers.size(); ++i) {
            EXPECT_EQ(servers[i]->Requests(), c.requests[i]) << "server " << i;
        }
    }
}

// Cancelling while the server keeps silent ends the wait at once, and the
// attempt never reports.
TEST_F(NtpAttempt, CancelWhileTheServerIsSilentEndsSilently) {
    FakeNtpServer server;
    ASSERT_TRUE(server.Listening());
    server.Serve(With([](Answer& a) { a.silent = true; }));
    auto box = std::make_shared<ReportBox>();
    const auto attempt = SyncAttempt::Start(horalink::TimeProtocol::Ntp, Given({server.Address()}),
                                            [box](const SyncResult& r) { box->Put(r); });
    const ULONGLONG start = GetTickCount64();
    // Generous: the loop ends as soon as the request is in.
    while (server.Requests() == 0 && GetTickCount64() - start < 10000) Sleep(10);
    ASSERT_GE(server.Requests(), 1);
    // Well before the resend is due, the cancel must stop it.
    const bool beforeResend = GetTickCount64() - start < horalink::kNtpResendMs / 2;
    EXPECT_TRUE(attempt->Cancel());
    EXPECT_FALSE(box->Wait(horalink::kNtpWaitMs + 2000).has_value());
    EXPECT_EQ(box->Count(), 0);
    if (beforeResend) {
        EXPECT_EQ(server.Requests(), 1) << "no resend: the cancel ended the worker's exchange";
    }
}

// A lookup that answers only when the test lets it: the attempt's worker
// waits in it as it would in a slow resolver.
class HeldLookup : public std::enable_shared_from_this<HeldLookup> {
  public:
    horalink::AddressLookup Giving(std::vector<horalink::ServerAddress> addresses) {
        return [self = shared_from_this(), addresses] {
            SetEvent(self->started_.get());
            WaitForSingleObject(self->letGo_.get(), INFINITE);
            return addresses;
        };
    }
    bool WaitUntilStarted() { return WaitForSingleObject(started_.get(), 10000) == WAIT_OBJECT_0; }
    void LetGo() { SetEvent(letGo_.get()); }

  private:
    static win32::KernelHandle NewEvent() {
        return win32::KernelHandle(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    }
    win32::KernelHandle started_ = NewEvent();
    win32::KernelHandle letGo_ = NewEvent();
};

// The lookup runs on the worker: Start returns while it is still looking,
// an attempt cancelled meanwhile drops what the lookup gives and asks no
// one, and a lookup that finds nothing ends in its own outcome.
TEST_F(NtpAttempt, TheLookupRunsOnTheWorkerAndACancelDropsItsAddresses) {
    FakeNtpServer server;
    ASSERT_TRUE(server.Listening());
    // The lookup holds the worker until the test lets it go, so Start has
    // returned before any address is known.
    const auto held = std::make_shared<HeldLookup>();
    auto box = std::make_shared<ReportBox>();
    auto attempt = SyncAttempt::Start(horalink::TimeProtocol::Ntp, held->Giving({server.Address()}),
                                      [box](const SyncResult& r) { box->Put(r); });
    ASSERT_TRUE(held->WaitUntilStarted());
    held->LetGo();
    ASSERT_EQ(box->Wait(kReportDeadlineMs), SyncOutcome::AlreadyCorrect);

    const auto cancelled = std::make_shared<HeldLookup>();
    box = std::make_shared<ReportBox>();
    attempt = SyncAttempt::Start(horalink::TimeProtocol::Ntp, cancelled->Giving({server.Address()}),
                                 [box](const SyncResult& r) { box->Put(r); });
    ASSERT_TRUE(cancelled->WaitUntilStarted());
    EXPECT_TRUE(attempt->Cancel()) << "a cancel during the lookup is in time";
    cancelled->LetGo();
    EXPECT_FALSE(box->Wait(horalink::kNtpWaitMs + 2000).has_value());
    EXPECT_EQ(server.Requests(), 1) << "only the first attempt's request";

    for (const horalink::TimeProtocol protocol :
         {horalink::TimeProtocol::Ntp, horalink::TimeProtocol::Daytime}) {
        box = std::make_shared<ReportBox>();
        SyncAttempt::Start(protocol, Given({}), [box](const SyncResult& r) { box->Put(r); });
        EXPECT_EQ(box->Wait(kReportDeadlineMs), SyncOutcome::Unavailable);
    }
}

// Against chronyd on the same machine the two clocks are one, so the offset
// is near zero; the best of three attempts, by delay, as NTP's own clock
// filter takes.
TEST_F(NtpAttempt, AgainstChronydTheOffsetIsNearZero) {
    if (!std::getenv("ORVANTA_CHRONYD")) GTEST_SKIP() << "no chronyd runs around this test";
    std::vector<const char*> entries = {"ntp:127.0.0.1"};
    if (std::getenv("ORVANTA_CHRONYD_IPV6")) entries.push_back("ntp:[::1]");
    for (const char* entry : entries) {
        SCOPED_TRACE(entry);
        const horalink::TimeServer chronyd = horalink::TimeServerOf(entry);
        std::optional<ClockSample> best;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::optional<SyncResult> result = ResultOf(horalink::ResolveServer(chronyd));
            ASSERT_TRUE(result.has_value());
            ASSERT_EQ(result->outcome, SyncOutcome::AlreadyCorrect) << "one clock for both";
            if (!best || result->sample.delay < best->delay) best = result->sample;
        }
        RecordProperty(std::string(entry) + " offset ns", std::to_string(best->offset));
        RecordProperty(std::string(entry) + " delay ns", std::to_string(best->delay));
        ExpectOffsetNear(*best, 0);
        EXPECT_LT(best->delay, 1000 * kMs);
    }
}

// chronyd on clocks that faketime shifts both ways, by a quarter second and
// by seconds (with_chronyd.sh lists them as port:shift): the offset measured
// is the shift, to within half the round trip and a millisecond. Wine sets
// no clock more than half a second from its own, so there the step of
// seconds fails, after the measurement; a shift past 1000 s is not stepped
// unasked.
TEST_F(NtpAttempt, AgainstShiftedChronydsTheOffsetIsTheShift) {
    const char* servers = std::getenv("ORVANTA_SHIFTED_CHRONYDS");
    if (!servers) GTEST_SKIP() << "no shifted chronyd runs around this test";
    std::istringstream list(servers);
    std::string server;
    while (list >> server) {
        SCOPED_TRACE(server);
        const size_t colon = server.find(':');
        ASSERT_NE(colon, std::string::npos);
        const auto port = static_cast<u_short>(std::stoi(server.substr(0, colon)));
        const double shift = std::stod(server.substr(colon + 1));
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        const std::optional<SyncResult> result = ResultOf({address});
        ASSERT_TRUE(result.has_value());
        const auto shiftNs = static_cast<int64_t>(std::llround(shift * 1e9));
        ExpectOffsetNear(result->sample, shiftNs);
        const SyncOutcome expected = std::fabs(shift) > 1000  ? SyncOutcome::LargeStep
                                     : std::fabs(shift) > 0.5 ? SyncOutcome::Failed
                                                              : SyncOutcome::Synchronised;
        EXPECT_EQ(result->outcome, expected);
    }
}

}  // namespace
