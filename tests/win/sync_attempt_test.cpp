// The synchronisation worker against a fake daytime server on 127.0.0.1.
// Wine accepts a new clock only within half a second of its own, so a reply
// with the true current time succeeds exactly when the reply is read, the
// delay added and the local time converted correctly for the process's zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fake_daytime_server.h"
#include "horalink/logic/daytime_reply.h"
#include "horalink/sync_attempt.h"
#include "report_box.h"

namespace {

using horalink::SyncAttempt;
using horalink::SyncOutcome;
using horalink::WinsockSession;
using Behaviour = FakeDaytimeServer::Behaviour;

std::shared_ptr<SyncAttempt> StartDaytime(std::vector<horalink::ServerAddress> addresses,
                                          const std::shared_ptr<ReportBox>& box) {
    return SyncAttempt::Start(horalink::TimeProtocol::Daytime, Given(std::move(addresses)),
                              [box](const horalink::SyncResult& r) { box->Put(r); });
}

class SyncAttemptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(winsock_.Started());
        server_ = std::make_unique<FakeDaytimeServer>();
        ASSERT_TRUE(server_->Listening());
    }
    void TearDown() override { server_.reset(); }

    std::shared_ptr<SyncAttempt> Start(const sockaddr_in& address) {
        return StartDaytime({address}, reports_);
    }

    // The one report of an attempt against the given behaviour. A line of
    // the current time that left the server too late to be true says nothing
    // about the reader, so such an attempt is made again, a few times.
    std::optional<SyncOutcome> OutcomeOf(Behaviour behaviour, std::string text = "",
                                         size_t splitAt = 0) {
        server_->Serve(behaviour, std::move(text), splitAt);
        std::optional<SyncOutcome> outcome;
        for (int attempt = 0; attempt < kAttemptsForAFreshLine; ++attempt) {
            auto box = std::make_shared<ReportBox>();
            StartDaytime({server_->Address()}, box);
            outcome = box->Wait(kReportDeadlineMs);
            if (server_->LastLineWasFresh()) break;
        }
        return outcome;
    }

    // Long enough for the receive time-out and the clock setting after it.
    static constexpr DWORD kReportDeadlineMs = horalink::kReceiveTimeoutMs + 3000;
    static constexpr int kAttemptsForAFreshLine = 5;

    WinsockSession winsock_{MAKEWORD(2, 2)};
    std::unique_ptr<FakeDaytimeServer> server_;
    std::shared_ptr<ReportBox> reports_ = std::make_shared<ReportBox>();
};

// InZone: also run in a zone half an hour off whole hours.
TEST_F(SyncAttemptTest, TrueCurrentTimeSetsTheClockInZone) {
    TIME_ZONE_INFORMATION zone;
    GetTimeZoneInformation(&zone);
    RecordProperty("zone bias", static_cast<int>(zone.Bias));
    EXPECT_EQ(OutcomeOf(Behaviour::CurrentTime), SyncOutcome::Synchronised);
}

// The line arrives in two packets and the server keeps the connection open:
// the attempt reads on until the line is whole and does not wait for the close.
TEST_F(SyncAttemptTest, ReadsALineThatComesInPieces) {
    EXPECT_EQ(OutcomeOf(Behaviour::CurrentTimeInPieces), SyncOutcome::Synchronised);
}

// Servers that send the line one byte at a time, or the line with much more
// after it, still give the time.
TEST_F(SyncAttemptTest, ServersThatSendTheLineOddlyStillSetTheClock) {
    const struct {
        const char* what;
        Behaviour behaviour;
        std::string text;
    } cases[] = {
        {"more than is read after the line", Behaviour::CurrentTimeThenText,
         std::string(64 * 1024, 'x')},
        {"one byte at a time", Behaviour::CurrentTimeByteByByte, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OutcomeOf(c.behaviour, c.text), SyncOutcome::Synchronised);
    }
}

std::string HalfALine() {
    const std::string line = FakeDaytimeServer::CurrentTimeLine();
    return line.substr(0, line.size() / 2);
}

TEST_F(SyncAttemptTest, ServersThatGiveNoUsableTimeFail) {
    const struct {
        const char* what;
        Behaviour behaviour;
        std::string text;
    } cases[] = {
        {"closes without sending", Behaviour::CloseAtOnce, ""},
        {"sends junk", Behaviour::Text, "hello, this is not the time\r\n"},
        {"says its time may be off", Behaviour::Text, FakeDaytimeServer::CurrentTimeLine(2)},
        {"never answers", Behaviour::Hang, ""},
        {"stalls after half a line", Behaviour::TextThenHang, HalfALine()},
        {"resets after half a line", Behaviour::TextThenReset, HalfALine()},
        {"resets at once", Behaviour::TextThenReset, ""},
        {"sends more than is read, with no line end", Behaviour::Text,
         std::string(4 * horalink::kDaytimeReplySize, '7')},
        {"sends line ends until more than is read", Behaviour::Text,
         std::string(horalink::kDaytimeReplySize, '\n') + FakeDaytimeServer::CurrentTimeLine()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto box = std::make_shared<ReportBox>();
        server_->Serve(c.behaviour, c.text);
        StartDaytime({server_->Address()}, box);
        EXPECT_EQ(box->Wait(kReportDeadlineMs), SyncOutcome::Failed);
    }
}

// The line parted at every offset arrives in two packets: the attempt reads
// on until it is whole and sets the clock every time. Offsets past a shorter
// line's end part it before its last byte.
TEST_F(SyncAttemptTest, ReadsTheLineSplitAtEveryOffset) {
    const size_t length = FakeDaytimeServer::LongestTimeLineLength();
    for (size_t offset = 1; offset < length; ++offset) {
        SCOPED_TRACE("split at " + std::to_string(offset));
        EXPECT_EQ(OutcomeOf(Behaviour::CurrentTimeSplit, "", offset), SyncOutcome::Synchronised);
    }
}

// A server that closes after any part of the line: nothing is set from it
// unless every field and the whole label arrived, which is all the reader
// needs (the on-time marker and the line end carry no time). The cut is
// counted from the line's end, since the milliseconds field has one to three
// digits.
TEST_F(SyncAttemptTest, ALineCutShortAtAnyOffsetFailsUnlessItsTimeIsWhole) {
    const size_t afterLabel = std::strlen(" *\n");
    const size_t length = FakeDaytimeServer::LongestTimeLineLength();
    for (size_t dropped = 1; dropped <= length; ++dropped) {
        SCOPED_TRACE("the last " + std::to_string(dropped) + " bytes missing");
        EXPECT_EQ(OutcomeOf(Behaviour::CurrentTimeCut, "", dropped),
                  dropped <= afterLabel ? SyncOutcome::Synchronised : SyncOutcome::Failed);
    }
}

TEST_F(SyncAttemptTest, NoServerListeningFails) {
    sockaddr_in address = server_->Address();
    server_.reset();
    Start(address);
    EXPECT_EQ(reports_->Wait(kReportDeadlineMs), SyncOutcome::Failed);
}

// A name's addresses are tried in turn until one takes the connection, as
// when "localhost" gives ::1 first to a server on 127.0.0.1 alone.
TEST_F(SyncAttemptTest, TheNextAddressIsTriedWhenOneRefusesTheConnection) {
    server_->Serve(Behaviour::CurrentTime);
    sockaddr_in6 nobody = {};
    nobody.sin6_family = AF_INET6;
    nobody.sin6_addr = in6addr_loopback;
    nobody.sin6_port = server_->Address().sin_port;
    StartDaytime({nobody, server_->Address()}, reports_);
    EXPECT_EQ(reports_->Wait(kReportDeadlineMs), SyncOutcome::Synchronised);
}

// Cancelling closes the connection at once and the attempt stays silent,
// even past the moment its receive would have timed out.
TEST_F(SyncAttemptTest, CancelWhileTheServerHangsEndsSilently) {
    server_->Serve(Behaviour::Hang);
    auto attempt = Start(server_->Address());
    ASSERT_TRUE(server_->WaitForClient(2000));
    EXPECT_TRUE(attempt->Cancel());
    EXPECT_TRUE(server_->WaitForClientToClose(1000)) << "the socket was closed by the cancel";
    EXPECT_FALSE(reports_->Wait(kReportDeadlineMs).has_value());
    EXPECT_EQ(reports_->Count(), 0);
}

// Once the worker has its result, a cancel comes too late and says so: the
// clock is being set, and the report still comes, once.
TEST_F(SyncAttemptTest, CancelOnceTheWorkerHasItsResultIsTooLate) {
    server_->Serve(Behaviour::CurrentTime);
    reports_->Hold();
    auto attempt = Start(server_->Address());
    ASSERT_TRUE(reports_->WaitUntilReporting(kReportDeadlineMs));
    EXPECT_FALSE(attempt->Cancel());
    reports_->LetGo();
    EXPECT_EQ(reports_->Wait(kReportDeadlineMs), SyncOutcome::Synchronised);
    EXPECT_FALSE(attempt->Cancel()) << "nor after the report";
    EXPECT_EQ(reports_->Count(), 1);
}

// A session that could not start must not clean up: the cleanup would end
// the Winsock that another part of the process started.
TEST(WinsockSession, OneThatFailedToStartLeavesWinsockToTheOthers) {
    WinsockSession other(MAKEWORD(2, 2));
    ASSERT_TRUE(other.Started());
    {
        // Below version 1.0, which no Winsock supports.
        WinsockSession unsupported(MAKEWORD(0, 0));
        EXPECT_FALSE(unsupported.Started());
    }
    const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    EXPECT_NE(socket, INVALID_SOCKET) << "Winsock error " << WSAGetLastError();
    closesocket(socket);
}

// The address as text and its port, as "127.0.0.1 123" or "::1 123".
std::string TextOf(const horalink::ServerAddress& address) {
    char host[NI_MAXHOST] = {};
    char port[NI_MAXSERV] = {};
    if (getnameinfo(address.Get(), address.length, host, sizeof host, port, sizeof port,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        return "?";
    }
    return std::string(host) + " " + port;
}

TEST(ResolveServer, TakesAddressesOfBothFamiliesOnTheirPort) {
    WinsockSession winsock(MAKEWORD(2, 2));
    ASSERT_TRUE(winsock.Started());
    const struct {
        const char* entry;
        std::vector<std::string> addresses;
    } cases[] = {
        {"127.0.0.1", {"127.0.0.1 13"}},
        {"ntp:127.0.0.1", {"127.0.0.1 123"}},
        {"ntp:127.0.0.1:123", {"127.0.0.1 123"}},
        {"ntp:127.0.0.1:10123", {"127.0.0.1 10123"}},
        {"ntp:[::1]", {"::1 123"}},
        {"ntp:[::1]:10123", {"::1 10123"}},
        {"", {}},
        {"ntp:", {}},
        {"ntp:127.0.0.1:0", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        for (const auto& address : horalink::ResolveServer(horalink::TimeServerOf(c.entry))) {
            found.push_back(TextOf(address));
        }
        EXPECT_EQ(found, c.addresses) << c.entry;
    }
    // A name gives what the resolver has for it, once each: here 127.0.0.1,
    // and ::1 too where the machine has it.
    for (const char* entry : {"localhost", "ntp:localhost"}) {
        const horalink::TimeServer server = horalink::TimeServerOf(entry);
        const std::string port = server.protocol == horalink::TimeProtocol::Ntp ? "123" : "13";
        std::vector<std::string> found;
        for (const auto& address : horalink::ResolveServer(server)) {
            found.push_back(TextOf(address));
        }
        EXPECT_NE(std::find(found.begin(), found.end(), "127.0.0.1 " + port), found.end()) << entry;
        for (const std::string& address : found) {
            EXPECT_TRUE(address == "127.0.0.1 " + port || address == "::1 " + port)
                << entry << ": " << address;
        }
    }
}

// Run by CTest with TZ=Asia/Kolkata beside TrueCurrentTimeSetsTheClockInZone:
// proves the zone really is half an hour off whole hours there.
TEST(ZoneUnderTest, InZoneRunIsTheOneTheTZVariableNames) {
    char tz[64] = {};
    if (GetEnvironmentVariableA("TZ", tz, sizeof tz) == 0 || std::string(tz) != "Asia/Kolkata") {
        GTEST_SKIP() << "only meaningful under TZ=Asia/Kolkata";
    }
    TIME_ZONE_INFORMATION zone;
    GetTimeZoneInformation(&zone);
    EXPECT_EQ(zone.Bias, -330);
}

}  // namespace
