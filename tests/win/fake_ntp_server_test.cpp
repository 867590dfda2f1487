// The fake NTP server that the NTP client's tests ask, asked here by a plain
// UDP socket, so that a fault in it is not taken for one of the client's.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "fake_ntp_server.h"
#include "horalink/sync_attempt.h"

namespace {

using Answer = FakeNtpServer::Answer;
using Packet = std::array<uint8_t, 128>;

// Long enough for any machine to answer. A server that has counted the
// request and still keeps silent this long sends nothing.
constexpr DWORD kReplyWaitMs = 5000;
constexpr DWORD kSilenceWaitMs = 300;
// The server's clock and the test's are read by different calls, which may
// step in different periods.
constexpr double kClockToleranceMs = 100;
// The client's transmit time, which a true reply sends back as its origin.
constexpr uint64_t kRequestTransmit = 0x0123456789abcdefULL;

uint64_t BigEndian(const uint8_t* at, size_t bytes) {
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i) value = value << 8 | at[i];
    return value;
}

// How far one NTP timestamp is after another, in milliseconds; across the
// 2036 wrap too.
double MillisecondsFrom(uint64_t from, uint64_t to) {
    return static_cast<double>(static_cast<int64_t>(to - from)) * 1000 / 4294967296.0;
}

// A client's request, version 4, mode 3, with a transmit time of its own.
Packet Request() {
    Packet request = {};
    request[0] = 4 << 3 | 3;
    for (size_t i = 0; i < 8; ++i) {
        request[40 + i] = static_cast<uint8_t>(kRequestTransmit >> (56 - 8 * i));
    }
    return request;
}

// A UDP socket of the test's own, closed when the test is done with it.
class Client {
  public:
    Client() : socket_(socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP)) {}
    ~Client() { closesocket(socket_); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool Send(const sockaddr_in& server) {
        const Packet request = Request();
        return sendto(socket_, reinterpret_cast<const char*>(request.data()), 48, 0,
                      reinterpret_cast<const sockaddr*>(&server), sizeof server) == 48;
    }
    // The reply, as many bytes as came; nothing within the wait.
    std::optional<std::string> Receive(DWORD waitMs) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(socket_, &readable);
        timeval wait = {static_cast<long>(waitMs / 1000), static_cast<long>(waitMs % 1000 * 1000)};
        if (select(0, &readable, nullptr, nullptr, &wait) != 1) return std::nullopt;
        char reply[256];
        const int length = recv(socket_, reply, sizeof reply, 0);
        if (length < 0) return std::nullopt;
        return std::string(reply, static_cast<size_t>(length));
    }

  private:
    SOCKET socket_;
};

// The server counts a request before it answers it, if it does.
bool CountedOneRequest(const FakeNtpServer& server) {
    const ULONGLONG start = GetTickCount64();
    while (server.Requests() == 0 && GetTickCount64() - start < kReplyWaitMs) Sleep(10);
    return server.Requests() == 1;
}

class FakeNtpServerTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(winsock_.Started()); }

    horalink::WinsockSession winsock_{MAKEWORD(2, 2)};
};

Answer KissOfDeath() {
    Answer answer;
    answer.stratum = 0;
    answer.kissCode = "RATE";
    return answer;
}

Answer Silent() {
    Answer answer;
    answer.silent = true;
    return answer;
}

Answer WrongOrigin() {
    Answer answer;
    answer.wrongOrigin = true;
    return answer;
}

Answer AnHourAhead() {
    Answer answer;
    answer.offsetMs = 3600000;
    return answer;
}

// Each answer's reply, field by field: the header as asked, the origin the
// request's own unless it is a spoof, and the times the true time plus the
// offset, in the order a server takes them.
TEST_F(FakeNtpServerTest, RepliesAsTheAnswerSays) {
    const struct {
        const char* what;
        Answer answer;
        std::string referenceId;
        bool originIsTheRequests;
    } cases[] = {
        {"the default", Answer(), std::string(4, '\0'), true},
        {"kiss-o'-death", KissOfDeath(), "RATE", true},
        {"silent", Silent(), "", false},
        {"wrong origin", WrongOrigin(), std::string(4, '\0'), false},
        {"an hour ahead", AnHourAhead(), std::string(4, '\0'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeNtpServer server;
        ASSERT_TRUE(server.Listening());
        server.Serve(c.answer);
        Client client;
        const int64_t offsetMs = c.answer.offsetMs;
        const uint64_t before =
            FakeNtpServer::NtpTimestampOf(FakeNtpServer::UnixMillisecondsNow() + offsetMs);
        ASSERT_TRUE(client.Send(server.Address()));
        ASSERT_TRUE(CountedOneRequest(server));
        const std::optional<std::string> reply =
            client.Receive(c.answer.silent ? kSilenceWaitMs : kReplyWaitMs);
        const uint64_t after =
            FakeNtpServer::NtpTimestampOf(FakeNtpServer::UnixMillisecondsNow() + offsetMs);
        if (c.answer.silent) {
            EXPECT_FALSE(reply.has_value());
            continue;
        }
        ASSERT_TRUE(reply.has_value());
        ASSERT_EQ(reply->size(), 48u);
        const auto* bytes = reinterpret_cast<const uint8_t*>(reply->data());
        EXPECT_EQ(bytes[0], 0 << 6 | 4 << 3 | 4) << "leap 0, version 4, mode 4";
        EXPECT_EQ(bytes[1], c.answer.stratum);
        EXPECT_EQ(BigEndian(bytes + 4, 4), c.answer.rootDelay);
        EXPECT_EQ(BigEndian(bytes + 8, 4), c.answer.rootDispersion);
        EXPECT_EQ(reply->substr(12, 4), c.referenceId);
        EXPECT_EQ(BigEndian(bytes + 24, 8) == kRequestTransmit, c.originIsTheRequests);
        const uint64_t reference = BigEndian(bytes + 16, 8);
        const uint64_t receive = BigEndian(bytes + 32, 8);
        const uint64_t transmit = BigEndian(bytes + 40, 8);
        EXPECT_GT(MillisecondsFrom(reference, receive), 0);
        EXPECT_GE(MillisecondsFrom(before, receive), -kClockToleranceMs);
        EXPECT_GE(MillisecondsFrom(receive, transmit), 0);
        EXPECT_GE(MillisecondsFrom(transmit, after), -kClockToleranceMs);
    }
}

// Seconds since 1900 in the high half, a binary fraction in the low; the
// seconds start again at 0 on 2036-02-07 06:28:16 UTC.
TEST(FakeNtpServerTimestamps, CountFrom1900InEras) {
    const struct {
        const char* what;
        int64_t unixMilliseconds;
        uint64_t timestamp;
    } cases[] = {
        {"1970", 0, 2208988800ULL << 32},
        {"half a second on", 1500, 2208988801ULL << 32 | 0x80000000},
        {"the last millisecond of the first era", 2085978495999, 0xffffffffULL << 32 | 0xffbe76c8},
        {"the start of the second era", 2085978496000, 0},
        {"2037", 2114380800000, 28402304ULL << 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FakeNtpServer::NtpTimestampOf(c.unixMilliseconds), c.timestamp);
    }
}

}  // namespace
