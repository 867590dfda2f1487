// An NTP server on a loopback address for Horalink's tests. It answers each
// request on its own thread as its current answer says, counts the requests,
// and stops when it goes away. Winsock must be started.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeNtpServer {
  public:
    // How the server answers each request. The defaults make a good server:
    // the true time, stratum 2, version 4, mode 4, 48 bytes.
    struct Answer {
        int64_t offsetMs = 0;  // the server's clock = true UTC + offsetMs
        int leap = 0;          // leap indicator, 0..3
        int version = 4;
        int mode = 4;
        int stratum = 2;
        // The reference id's four ASCII letters ("RATE"), used with stratum 0.
        std::string kissCode;
        // An origin timestamp other than the request's transmit timestamp (a spoof).
        bool wrongOrigin = false;
        bool zeroTransmit = false;          // transmit timestamp 0
        bool receiveAfterTransmit = false;  // receive timestamp 1 s after the transmit timestamp
        bool zeroReceive = false;           // receive timestamp 0
        // Reference timestamp 1 s after the transmit timestamp (it is 1 s
        // before the receive timestamp otherwise).
        bool referenceAfterTransmit = false;
        size_t size = 48;     // bytes sent (fewer cut the packet; more pad with zeros, up to 128)
        bool silent = false;  // never answers
        bool loseFirst = false;   // the first request goes unanswered, as if lost on the way
        bool spoofFirst = false;  // a reply with another origin goes just before the true one
        // The first reply is held this long on its way back, as a slow path
        // would: its timestamps are those of an answer sent at once.
        int firstReplyLateMs = 0;
        uint32_t rootDelay = 0;       // NTP short format (16.16 seconds)
        uint32_t rootDispersion = 0;  // NTP short format
    };

    // Listens on the given IPv4 loopback address ("127.0.0.1", "127.0.0.2",
    // ...); port 0 takes any free port.
    explicit FakeNtpServer(const char* address = "127.0.0.1", uint16_t port = 0);
    ~FakeNtpServer();
    FakeNtpServer(const FakeNtpServer&) = delete;
    FakeNtpServer& operator=(const FakeNtpServer&) = delete;

    bool Listening() const { return socket_ != INVALID_SOCKET; }
    uint16_t Port() const { return ntohs(address_.sin_port); }
    sockaddr_in Address() const { return address_; }

    void Serve(const Answer& answer);
    // Requests received so far, answered or not.
    int Requests() const { return requests_; }
    // The transmit timestamp of each request received so far, in order.
    std::vector<uint64_t> RequestTransmits() const;

    // The 64-bit NTP timestamp of a time in milliseconds since 1970: seconds
    // since 1900 modulo 2^32, so from 2036-02-07 06:28:16 UTC on they start
    // again at 0, and a binary fraction.
    static uint64_t NtpTimestampOf(int64_t unixMilliseconds);
    // The true time, by the clock the server reads, in milliseconds since 1970.
    static int64_t UnixMillisecondsNow();

  private:
    void Run();
    void AnswerOne();
    bool WaitUntilReadable();

    SOCKET socket_ = INVALID_SOCKET;
    sockaddr_in address_ = {};
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    Answer answer_;
    std::vector<uint64_t> transmits_;
    std::thread thread_;
};
