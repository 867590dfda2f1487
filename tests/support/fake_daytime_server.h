// A daytime server on 127.0.0.1 for Horalink's tests. It serves one
// connection after another on its own thread, each as its current behaviour
// says, and stops when it goes away. Winsock must be started.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class FakeDaytimeServer {
  public:
    enum class Behaviour {
        CurrentTime,          // the true current UTC time in the NIST layout, then close
        CurrentTimeInPieces,  // a line feed, later the line; the connection stays open
        CurrentTimeSplit,     // the line in two packets, parted at the given offset, then close
        CurrentTimeCut,       // the line without as many last bytes as the offset gives, then close
        CurrentTimeThenText,  // the line, then the given text in the same send, then close
        CurrentTimeByteByByte,  // the line one byte to a packet, then close
        Text,                   // the given text, then close
        TextThenHang,           // the given text, then nothing until the client gives up
        TextThenReset,          // the given text, then a reset instead of a close
        CloseAtOnce,            // close without sending anything
        Hang,                   // accept, then send nothing until the client gives up
    };

    // port 0 takes any free port.
    explicit FakeDaytimeServer(uint16_t port = 0);
    ~FakeDaytimeServer();

    bool Listening() const { return listener_ != INVALID_SOCKET; }
    uint16_t Port() const { return port_; }
    sockaddr_in Address() const;

    void Serve(Behaviour behaviour, std::string text = "", size_t splitAt = 0);
    // Whether the last client's line of the current time left whole while it
    // was still true enough for a clock to take: a busy machine can stretch
    // a slow sending past the half second Wine allows a new clock.
    bool LastLineWasFresh() const { return lastLineFresh_; }
    // A client was accepted since the last behaviour was set; false after the deadline.
    bool WaitForClient(DWORD timeoutMs);
    // The last served client closed its end; false after the deadline.
    bool WaitForClientToClose(DWORD timeoutMs);

    // The NIST line for the current UTC time. msADV carries the current
    // milliseconds, so a client that adds it has the time to the millisecond.
    // A health other than 0 says the server's time may be off; an offset
    // gives the line of a server whose clock is that far ahead.
    static std::string CurrentTimeLine(int health = 0, int64_t offsetMs = 0);
    // The milliseconds field has one to three digits, so the line's length
    // changes from one moment to the next: this is its longest, which a test
    // that covers every offset of the line counts up to.
    static size_t LongestTimeLineLength();

  private:
    void Run();
    void Answer(SOCKET client);
    void Behave(SOCKET client, Behaviour behaviour, const std::string& text, size_t splitAt);
    std::string FreshLine();
    void NoteLineSent();
    bool WaitUntilReadable(SOCKET socket);
    void AwaitClientClose(SOCKET client);

    SOCKET listener_ = INVALID_SOCKET;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    ULONGLONG lineMadeAt_ = 0;
    std::atomic<bool> lastLineFresh_{false};
    HANDLE clientAccepted_;
    HANDLE clientClosed_;
    std::mutex mutex_;
    Behaviour behaviour_ = Behaviour::CurrentTime;
    std::string text_;
    size_t splitAt_ = 0;
    std::thread thread_;
};
