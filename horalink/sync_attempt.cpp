#include "horalink/sync_attempt.h"

#include <ntsecapi.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

#include "horalink/logic/clock_offset.h"
#include "horalink/logic/clock_time.h"
#include "horalink/logic/daytime_reply.h"
#include "horalink/system_clock.h"

namespace horalink {
namespace {

// Room for a reply with extensions; ours is read from its first 48 bytes.
constexpr size_t kNtpReplyRoom = 512;
// How often the attempt looks whether its first addresses have all ended
// before the resend.
constexpr DWORD kNtpPollMs = 10;

// A time limit for several receives in a row: each is given what is left.
class Deadline {
  public:
    explicit Deadline(DWORD ms) : start_(GetTickCount()), ms_(ms) {}

    // False once the time is up, or when the socket cannot take it.
    bool LimitReceive(SOCKET socket) const {
        const DWORD elapsed = GetTickCount() - start_;
        if (elapsed >= ms_) return false;
        const DWORD remaining = ms_ - elapsed;
        return setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO,
                          reinterpret_cast<const char*>(&remaining), sizeof remaining) == 0;
    }

  private:
    DWORD start_;
    DWORD ms_;
};

// Reads until the server closes the connection or a whole line has come,
// within kReceiveTimeoutMs in all. False on an error, on the time-out and
// when a cancel closed the socket.
bool ReceiveDaytimeReply(SOCKET socket, char* reply, size_t* size) {
    const Deadline deadline(kReceiveTimeoutMs);
    *size = 0;
    while (*size < kDaytimeReplySize) {
        if (!deadline.LimitReceive(socket)) return false;
        const int received =
            recv(socket, reply + *size, static_cast<int>(kDaytimeReplySize - *size), 0);
        if (received < 0) return false;
        if (received == 0) return true;
        *size += static_cast<size_t>(received);
        if (HoldsCompleteLine(reply, *size)) return true;
    }
    return true;
}

// The request's transmit timestamp is 64 random bits: a reply must give it
// back, which a sender that did not see the request cannot guess, and it
// tells no one on the way what the PC's clock says. Nothing when the
// system's generator fails: no request goes out then.
std::optional<NtpTimestamp> RandomTransmit() {
    NtpTimestamp random = 0;
    if (!RtlGenRandom(&random, sizeof random)) return std::nullopt;
    return random;
}

// An outcome without a measurement.
SyncResult Unmeasured(SyncOutcome outcome) {
    SyncResult result;
    result.outcome = outcome;
    return result;
}

}  // namespace

ServerAddress::ServerAddress(const sockaddr_in& v4)
    : ServerAddress(reinterpret_cast<const sockaddr*>(&v4), sizeof v4) {}

ServerAddress::ServerAddress(const sockaddr_in6& v6)
    : ServerAddress(reinterpret_cast<const sockaddr*>(&v6), sizeof v6) {}

ServerAddress::ServerAddress(const sockaddr* address, size_t size) {
    const bool known =
        address && ((address->sa_family == AF_INET && size >= sizeof(sockaddr_in)) ||
                    (address->sa_family == AF_INET6 && size >= sizeof(sockaddr_in6)));
    if (!known || size > sizeof storage) return;
    std::memcpy(&storage, address, size);
    length = static_cast<int>(size);
}

void ServerAddress::SetPort(uint16_t port) {
    if (Family() == AF_INET) reinterpret_cast<sockaddr_in*>(&storage)->sin_port = htons(port);
    if (Family() == AF_INET6) reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port = htons(port);
}

bool ServerAddress::operator==(const ServerAddress& other) const {
    return length == other.length && std::memcmp(&storage, &other.storage, length) == 0;
}

std::vector<ServerAddress> ResolveServer(const TimeServer& server) {
    const bool ntp = server.protocol == TimeProtocol::Ntp;
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = ntp ? SOCK_DGRAM : SOCK_STREAM;
    hints.ai_protocol = ntp ? IPPROTO_UDP : IPPROTO_TCP;
    std::vector<ServerAddress> addresses;
    addrinfo* found = nullptr;
    if (server.host.empty() || getaddrinfo(server.host.c_str(), nullptr, &hints, &found) != 0) {
        return addresses;
    }
    const uint16_t port = server.port != 0 ? server.port : ntp ? kNtpPort : kDaytimePort;
    for (const addrinfo* at = found; at && addresses.size() < kMostAddressesKept;
         at = at->ai_next) {
        ServerAddress address(at->ai_addr, at->ai_addrlen);
        if (address.length == 0) continue;
        address.SetPort(port);
        if (std::find(addresses.begin(), addresses.end(), address) == addresses.end()) {
            addresses.push_back(address);
        }
    }
    freeaddrinfo(found);
    return addresses;
}

SyncAttempt::SyncAttempt(TimeProtocol protocol, AddressLookup lookup, Report report,
                         NtpNotices notices)
    : protocol_(protocol),
      lookup_(std::move(lookup)),
      report_(std::move(report)),
      notices_(std::move(notices)) {}

std::shared_ptr<SyncAttempt> SyncAttempt::Start(TimeProtocol protocol, AddressLookup lookup,
                                                Report report, NtpNotices notices) {
    std::shared_ptr<SyncAttempt> attempt(
        new SyncAttempt(protocol, std::move(lookup), std::move(report), std::move(notices)));
    // The worker holds its own reference, so the attempt outlives whoever
    // started it for as long as the worker runs.
    auto* workerReference = new std::shared_ptr<SyncAttempt>(attempt);
    attempt->thread_ = win32::KernelHandle(
        CreateThread(nullptr, 0, &SyncAttempt::RunWorker, workerReference, 0, nullptr));
    if (!attempt->thread_) {
        delete workerReference;
        // The failure is the result: a cancel cannot silence it any more.
        attempt->Claim();
        attempt->report_(SyncResult{});
    }
    return attempt;
}

DWORD WINAPI SyncAttempt::RunWorker(void* parameter) {
    auto* reference = static_cast<std::shared_ptr<SyncAttempt>*>(parameter);
    const std::shared_ptr<SyncAttempt> attempt = *reference;
    delete reference;
    attempt->Run();
    return 0;
}

void SyncAttempt::Run() {
    SyncResult result = Measure();
    if (!Claim()) return;
    if (result.outcome == SyncOutcome::Synchronised) {
        // The daytime protocol tells whole seconds only: its offset is never
        // known well enough to leave the clock alone.
        if (AsksBeforeStep(result.sample.offset, result.loneAnswer)) {
            result.outcome = SyncOutcome::LargeStep;
        } else if (protocol_ == TimeProtocol::Ntp && AlreadyCorrect(result.sample)) {
            result.outcome = SyncOutcome::AlreadyCorrect;
        } else if (!StepClockTo(result.anchor)) {
            result.outcome = SyncOutcome::Failed;
        }
    }
    report_(result);
}

SyncResult SyncAttempt::Measure() {
    const std::vector<ServerAddress> addresses = lookup_();
    if (addresses.empty()) return Unmeasured(SyncOutcome::Unavailable);
    return protocol_ == TimeProtocol::Ntp ? MeasureByNtp(addresses) : MeasureByDaytime(addresses);
}

// A name's addresses in turn, until one takes the connection: "localhost"
// may give ::1 first to a server that listens on 127.0.0.1 alone.
SyncResult SyncAttempt::MeasureByDaytime(const std::vector<ServerAddress>& addresses) {
    for (const ServerAddress& address : addresses) {
        if (std::optional<SyncResult> result = MeasureByDaytimeAt(address)) return *result;
    }
    return {};
}

// Nothing when the address does not take the connection.
std::optional<SyncResult> SyncAttempt::MeasureByDaytimeAt(const ServerAddress& address) {
    const int64_t before = ClockNow();
    const SOCKET socket = ConnectedSocket(SOCK_STREAM, IPPROTO_TCP, address);
    if (socket == INVALID_SOCKET) {
        CloseSockets();
        return std::nullopt;
    }
    char reply[kDaytimeReplySize] = {};
    size_t size = 0;
    const bool received = ReceiveDaytimeReply(socket, reply, &size);
    const ClockReading after = ReadClockAndCounter();
    CloseSockets();
    if (!received) return SyncResult{};
    const std::optional<ClockTime> utc = ReadDaytimeReply(reply, size);
    if (!utc) return SyncResult{};
    const int64_t offset = DaytimeOffset(*utc, before, after.clock);
    SyncResult result;
    result.outcome = SyncOutcome::Synchronised;
    result.sample = {offset, after.clock - before};
    result.anchor = AnchorOf(after, offset);
    return result;
}

// One address asked by NTP: its socket, the requests sent to it (the first
// and perhaps one resend), and what it answered. Once its thread runs, only
// that thread changes it; the state is read by the attempt meanwhile.
struct SyncAttempt::NtpExchange {
    enum class State { Waiting, Answered, Refused, Silent };
    struct Request {
        NtpTimestamp sent;  // the random transmit timestamp, given back as the origin
        NtpTimestamp t1;    // the PC's clock as it left
    };

    ServerAddress address;
    SOCKET socket = INVALID_SOCKET;
    std::vector<Request> requests;
    std::atomic<State> state{State::Waiting};
    // The reply of the shortest round trip so far: one to the first request
    // that came after the resend waits for the resend's own reply.
    bool hasSample = false;
    ClockSample sample = {0, 0};
    ClockReading receivedAt;
};

// Up to three addresses at once, each on a thread of its own that receives
// without waiting on the others, so that a reply is timestamped the moment
// it comes; a wait that served several sockets would add its own wake-up to
// every round trip. After kNtpResendMs each address that has not answered
// is asked again, and where fewer than two have answered a fourth address
// joins in; whatever has answered by kNtpWaitMs is what the attempt
// measured.
SyncResult SyncAttempt::MeasureByNtp(const std::vector<ServerAddress>& addresses) {
    const DWORD start = GetTickCount();
    const size_t first = std::min(addresses.size(), kMostAddressesAsked);
    // Room for all, so that no exchange moves while its thread runs.
    std::vector<NtpExchange> exchanges(std::min(addresses.size(), kMostAddressesKept));
    std::vector<std::thread> threads;
    // An address whose thread cannot start stays unasked.
    const auto ask = [&](size_t i, bool resend) {
        StartNtpExchange(exchanges[i], addresses[i]);
        try {
            threads.emplace_back([this, &exchange = exchanges[i], start, resend] {
                RunNtpExchange(exchange, start, resend);
            });
        } catch (const std::system_error&) {
            exchanges[i].state = NtpExchange::State::Silent;
        }
    };
    for (size_t i = 0; i < first; ++i) ask(i, true);
    const auto count = [&](NtpExchange::State state) {
        return static_cast<size_t>(
            std::count_if(exchanges.begin(), exchanges.begin() + first,
                          [state](const NtpExchange& e) { return e.state.load() == state; }));
    };
    while (GetTickCount() - start < kNtpResendMs && count(NtpExchange::State::Waiting) > 0) {
        Sleep(kNtpPollMs);
    }
    size_t asked = first;
    if (exchanges.size() > first && count(NtpExchange::State::Answered) < 2) ask(asked++, false);
    for (std::thread& thread : threads) thread.join();
    CloseSockets();
    return ResultOfExchanges(exchanges, asked, addresses.size() > 1);
}

// What the exchanges add up to.
SyncResult SyncAttempt::ResultOfExchanges(const std::vector<NtpExchange>& exchanges, size_t asked,
                                          bool severalAddresses) {
    std::vector<ClockSample> samples;
    ClockReading lastReply;
    size_t refusals = 0;
    for (size_t i = 0; i < asked; ++i) {
        const NtpExchange& e = exchanges[i];
        if (e.state == NtpExchange::State::Refused) ++refusals;
        if (e.state != NtpExchange::State::Answered) continue;
        samples.push_back(e.sample);
        if (samples.size() == 1 || e.receivedAt.counter > lastReply.counter)
            lastReply = e.receivedAt;
    }
    if (samples.empty()) {
        const bool refused = asked > 0 && refusals == asked;
        return Unmeasured(refused ? SyncOutcome::Refused : SyncOutcome::Failed);
    }
    const std::optional<ClockSample> agreed = AgreedSample(samples);
    if (!agreed) return Unmeasured(SyncOutcome::ServersDisagree);
    // An offset is the server's time less the PC's, whichever reply it came
    // from: added to the clock at the last one, it gives the server's time
    // there.
    SyncResult result;
    result.outcome = SyncOutcome::Synchronised;
    result.sample = *agreed;
    result.anchor = AnchorOf(lastReply, agreed->offset);
    result.loneAnswer = severalAddresses && samples.size() == 1;
    return result;
}

void SyncAttempt::StartNtpExchange(NtpExchange& exchange, const ServerAddress& address) {
    exchange.address = address;
    exchange.socket = ConnectedSocket(SOCK_DGRAM, IPPROTO_UDP, address);
    if (exchange.socket == INVALID_SOCKET) exchange.state = NtpExchange::State::Silent;
}

void SyncAttempt::SendNtpRequest(NtpExchange& exchange) const {
    const std::optional<NtpTimestamp> sent = RandomTransmit();
    if (!sent) return;
    const auto request = NtpRequest(*sent);
    // The local send time stays here: the offset is measured from it.
    const NtpTimestamp t1 = NtpTimestampOf(ClockNow());
    if (send(exchange.socket, reinterpret_cast<const char*>(request.data()), kNtpPacketSize, 0) !=
        static_cast<int>(kNtpPacketSize)) {
        return;
    }
    exchange.requests.push_back({*sent, t1});
    if (exchange.requests.size() == 1 && notices_.requestSent) {
        notices_.requestSent(exchange.address);
    }
}

// Sends the request, then receives until the address has answered, refused
// or broken a rule, or the attempt's wait is over; an address that may be
// asked again is asked once more at kNtpResendMs. The request leaves from
// here, right before the receive, so that a quick reply does not wait for
// the thread to start and come back late. Datagrams that answer none of its
// requests are dropped. A receive error (the port is closed, or a cancel
// closed the socket) ends the address.
void SyncAttempt::RunNtpExchange(NtpExchange& exchange, DWORD start, bool resend) const {
    if (exchange.state != NtpExchange::State::Waiting) return;
    SendNtpRequest(exchange);
    if (exchange.requests.empty()) {
        exchange.state = NtpExchange::State::Silent;
        return;
    }
    uint8_t reply[kNtpReplyRoom];
    while (exchange.state == NtpExchange::State::Waiting) {
        const DWORD elapsed = GetTickCount() - start;
        const DWORD until = resend ? kNtpResendMs : kNtpWaitMs;
        if (elapsed >= until) {
            if (!resend) {
                exchange.state =
                    exchange.hasSample ? NtpExchange::State::Answered : NtpExchange::State::Silent;
                return;
            }
            resend = false;
            SendNtpRequest(exchange);
            continue;
        }
        const DWORD remaining = until - elapsed;
        if (setsockopt(exchange.socket, SOL_SOCKET, SO_RCVTIMEO,
                       reinterpret_cast<const char*>(&remaining), sizeof remaining) != 0) {
            exchange.state = NtpExchange::State::Silent;
            return;
        }
        const int received = recv(exchange.socket, reinterpret_cast<char*>(reply), sizeof reply, 0);
        const ClockReading reading = ReadClockAndCounter();
        if (received >= 0) {
            TakeNtpReply(exchange, reply, static_cast<size_t>(received), reading);
            continue;
        }
        const int error = WSAGetLastError();
        if (error != WSAETIMEDOUT && error != WSAEMSGSIZE) {
            exchange.state =
                exchange.hasSample ? NtpExchange::State::Answered : NtpExchange::State::Silent;
        }
    }
}

// A datagram that answers one of the address's requests ends its wait: a
// usable time, a refusal, or a reply that breaks a rule. A usable reply to
// the first request after its resend went out is kept, and the resend's
// reply still awaited: of the two, the one of the shorter round trip counts.
void SyncAttempt::TakeNtpReply(NtpExchange& exchange, const uint8_t* reply, size_t size,
                               const ClockReading& reading) const {
    for (const NtpExchange::Request& request : exchange.requests) {
        const NtpReply read = ReadNtpReply(reply, size, request.sent);
        switch (read.kind) {
            case NtpReplyKind::NotOurs:
                continue;
            case NtpReplyKind::Usable: {
                const ClockSample sample = MeasureExchange(request.t1, read.receive, read.transmit,
                                                           NtpTimestampOf(reading.clock));
                if (!exchange.hasSample || sample.delay < exchange.sample.delay) {
                    exchange.sample = sample;
                    exchange.receivedAt = reading;
                    exchange.hasSample = true;
                }
                if (&request == &exchange.requests.back()) {
                    exchange.state = NtpExchange::State::Answered;
                }
                return;
            }
            case NtpReplyKind::KissOfDeath:
                if (notices_.kissed) notices_.kissed(exchange.address, read.kissCode);
                exchange.state = NtpExchange::State::Refused;
                return;
            case NtpReplyKind::Unusable:
                exchange.state = NtpExchange::State::Silent;
                return;
        }
    }
}

// A socket the attempt owns, so that a cancel can close it; invalid when it
// cannot be made or connected.
SOCKET SyncAttempt::ConnectedSocket(int type, int protocol, const ServerAddress& address) {
    const SOCKET socket = ::socket(address.Family(), type, protocol);
    if (socket == INVALID_SOCKET || !Adopt(socket)) return INVALID_SOCKET;
    if (connect(socket, address.Get(), address.length) != 0) return INVALID_SOCKET;
    return socket;
}

bool SyncAttempt::Adopt(SOCKET socket) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (cancelled_) {
        closesocket(socket);
        return false;
    }
    sockets_.push_back(socket);
    return true;
}

void SyncAttempt::CloseSockets() {
    std::lock_guard<std::mutex> lock(mutex_);
    CloseSocketsLocked();
}

void SyncAttempt::CloseSocketsLocked() {
    for (const SOCKET socket : sockets_) closesocket(socket);
    sockets_.clear();
}

bool SyncAttempt::Claim() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (cancelled_) return false;
    claimed_ = true;
    return true;
}

bool SyncAttempt::Cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (claimed_) return false;
    cancelled_ = true;
    CloseSocketsLocked();
    return true;
}

}  // namespace horalink
