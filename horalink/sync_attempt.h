// One synchronisation of the clock with a time server: a worker thread
// measures the offset of the PC's clock from the server's, by the daytime
// protocol or by NTP, sets the clock when the step is small, and reports
// the outcome once. A large step is reported with its offset, unset, for
// the user to decide.
#pragma once

#include <winsock2.h>
#include <windows.h>
#include <ws2tcpip.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/win32_handles.h"
#include "horalink/logic/clock_offset.h"
#include "horalink/logic/clock_step.h"
#include "horalink/logic/ntp_packet.h"
#include "horalink/logic/server_list.h"

namespace horalink {

constexpr uint16_t kDaytimePort = 13;
// Time for the whole daytime reply to arrive once connected.
constexpr DWORD kReceiveTimeoutMs = 4000;
// By NTP a name's addresses are asked side by side; each that has not
// answered after kNtpResendMs is asked once more, and the attempt waits
// kNtpWaitMs in all.
constexpr DWORD kNtpResendMs = 1000;
constexpr DWORD kNtpWaitMs = 4000;
// The addresses kept of a name: those asked at once and one more, asked
// when fewer than two of them have answered by the resend.
constexpr size_t kMostAddressesKept = kMostAddressesAsked + 1;

// Winsock for as long as the object lives. Only a session that started
// cleans up: a cleanup without its start would end the Winsock of whatever
// else in the process started one.
class WinsockSession {
  public:
    explicit WinsockSession(WORD version) : started_(WSAStartup(version, &data_) == 0) {}
    ~WinsockSession() {
        if (started_) WSACleanup();
    }
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;

    bool Started() const { return started_; }

  private:
    WSADATA data_;
    bool started_;
};

// An IPv4 or IPv6 address with its port.
struct ServerAddress {
    sockaddr_storage storage = {};
    int length = 0;

    ServerAddress() = default;
    ServerAddress(const sockaddr_in& v4);   // NOLINT: an address of either family
    ServerAddress(const sockaddr_in6& v6);  // NOLINT
    // Empty where the address is of neither family or larger than the room.
    ServerAddress(const sockaddr* address, size_t size);

    int Family() const { return storage.ss_family; }
    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&storage); }
    void SetPort(uint16_t port);
    bool operator==(const ServerAddress& other) const;
};

// The server's addresses, IPv4 and IPv6, on its port or its protocol's,
// from an address or a host name, at most kMostAddressesKept of them in the
// resolver's order; none when it cannot be found. A name lookup blocks the
// caller for as long as the resolver takes, which no one can cut short.
std::vector<ServerAddress> ResolveServer(const TimeServer& server);

// What gives an attempt its addresses; it runs on the attempt's worker.
using AddressLookup = std::function<std::vector<ServerAddress>()>;

enum class SyncOutcome {
    Synchronised,
    Failed,           // no usable answer, or the clock could not be set
    ServersDisagree,  // several servers answered, no two alike
    Refused,          // every server asked said not to ask it again
    Unavailable,      // the server's name gave no address
    LargeStep,        // measured but not set: the offset is too large to take unasked
    AlreadyCorrect,   // measured by NTP, and within what the measurement can tell: not set
};

struct SyncResult {
    SyncOutcome outcome = SyncOutcome::Failed;
    // Measured, in nanoseconds, when the outcome is Synchronised, LargeStep
    // or AlreadyCorrect.
    ClockSample sample = {0, 0};
    // The server's time at the last reply, by the counter: what a step sets
    // the clock from, then or later.
    TimeAnchor anchor;
    // Measured by the one answer of a name that has several addresses.
    bool loneAnswer = false;
};

// What an attempt tells of its NTP exchanges as they happen, on its worker:
// a request sent to an address (its one resend is not told), and a
// kiss-o'-death with its code. Either may be left empty.
struct NtpNotices {
    std::function<void(const ServerAddress&)> requestSent;
    std::function<void(const ServerAddress&, const std::string& code)> kissed;
};

class SyncAttempt {
  public:
    // Called once, unless the attempt is cancelled: on the worker thread, or
    // on the caller's when no worker could start.
    using Report = std::function<void(const SyncResult&)>;

    // The worker looks the addresses up, so a slow resolver never holds up
    // the caller. The daytime protocol tries the addresses in turn until one
    // takes the connection.
    static std::shared_ptr<SyncAttempt> Start(TimeProtocol protocol, AddressLookup lookup,
                                              Report report, NtpNotices notices = {});

    // Ends the attempt at once, without stopping its thread: closing the
    // sockets unblocks connect, receive and the wait for replies, a lookup still running is left to
    // end and its addresses are dropped, and from then on the attempt sets
    // nothing and reports nothing. False when it comes too late: the worker
    // has claimed its result (it is setting the clock or reporting) and its
    // report comes, or has come, as if there had been no cancel.
    bool Cancel();

  private:
    SyncAttempt(TimeProtocol protocol, AddressLookup lookup, Report report, NtpNotices notices);
    static DWORD WINAPI RunWorker(void* parameter);
    void Run();
    SyncResult Measure();
    SyncResult MeasureByDaytime(const std::vector<ServerAddress>& addresses);
    std::optional<SyncResult> MeasureByDaytimeAt(const ServerAddress& address);
    SyncResult MeasureByNtp(const std::vector<ServerAddress>& addresses);
    struct NtpExchange;
    void StartNtpExchange(NtpExchange& exchange, const ServerAddress& address);
    void SendNtpRequest(NtpExchange& exchange) const;
    void RunNtpExchange(NtpExchange& exchange, DWORD start, bool resend) const;
    void TakeNtpReply(NtpExchange& exchange, const uint8_t* reply, size_t size,
                      const ClockReading& reading) const;
    static SyncResult ResultOfExchanges(const std::vector<NtpExchange>& exchanges, size_t asked,
                                        bool severalAddresses);
    SOCKET ConnectedSocket(int type, int protocol, const ServerAddress& address);
    bool Adopt(SOCKET socket);
    void CloseSockets();
    void CloseSocketsLocked();
    bool Claim();

    const TimeProtocol protocol_;
    const AddressLookup lookup_;
    const Report report_;
    const NtpNotices notices_;
    win32::KernelHandle thread_;

    std::mutex mutex_;  // guards what the dialog's thread and the worker share:
    std::vector<SOCKET> sockets_;
    bool cancelled_ = false;
    bool claimed_ = false;  // the worker is setting the clock or reporting
};

}  // namespace horalink
