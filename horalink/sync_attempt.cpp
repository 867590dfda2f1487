#include "horalink/sync_attempt.h"

#include <ntsecapi.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <optional>

#include "horalink/clock_offset.h"
#include "horalink/clock_time.h"
#include "horalink/daytime_reply.h"
#include "horalink/system_clock.h"

namespace horalink {
namespace {

// Room for a reply with extensions; ours is read from its first 48 bytes.
constexpr size_t kNtpReplyRoom = 512;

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

std::vector<sockaddr_in> ResolveServer(const TimeServer& server) {
    const bool ntp = server.protocol == TimeProtocol::Ntp;
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = ntp ? SOCK_DGRAM : SOCK_STREAM;
    hints.ai_protocol = ntp ? IPPROTO_UDP : IPPROTO_TCP;
    std::vector<sockaddr_in> addresses;
    addrinfo* found = nullptr;
    if (server.host.empty() || getaddrinfo(server.host.c_str(), nullptr, &hints, &found) != 0) {
        return addresses;
    }
    for (const addrinfo* at = found; at && addresses.size() < kMostAddressesAsked;
         at = at->ai_next) {
        sockaddr_in address = *reinterpret_cast<const sockaddr_in*>(at->ai_addr);
        address.sin_port = htons(ntp ? kNtpPort : kDaytimePort);
        const bool known = std::any_of(
            addresses.begin(), addresses.end(),
            [&](const sockaddr_in& a) { return a.sin_addr.s_addr == address.sin_addr.s_addr; });
        if (!known) addresses.push_back(address);
    }
    freeaddrinfo(found);
    return addresses;
}

SyncAttempt::SyncAttempt(TimeProtocol protocol, AddressLookup lookup, Report report)
    : protocol_(protocol), lookup_(std::move(lookup)), report_(std::move(report)) {}

std::shared_ptr<SyncAttempt> SyncAttempt::Start(TimeProtocol protocol, AddressLookup lookup,
                                                Report report) {
    std::shared_ptr<SyncAttempt> attempt(
        new SyncAttempt(protocol, std::move(lookup), std::move(report)));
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
        if (IsLargeStep(result.sample.offset)) {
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
    const std::vector<sockaddr_in> addresses = lookup_();
    if (addresses.empty()) return Unmeasured(SyncOutcome::Unavailable);
    return protocol_ == TimeProtocol::Ntp ? MeasureByNtp(addresses) : MeasureByDaytime(addresses);
}

SyncResult SyncAttempt::MeasureByDaytime(const std::vector<sockaddr_in>& addresses) {
    const int64_t before = ClockNow();
    const SOCKET socket = ConnectedSocket(SOCK_STREAM, IPPROTO_TCP, addresses.front());
    char reply[kDaytimeReplySize] = {};
    size_t size = 0;
    const bool received = socket != INVALID_SOCKET && ReceiveDaytimeReply(socket, reply, &size);
    const ClockReading after = ReadClockAndCounter();
    CloseSocket();
    if (!received) return {};
    const std::optional<ClockTime> utc = ReadDaytimeReply(reply, size);
    if (!utc) return {};
    const int64_t offset = DaytimeOffset(*utc, before, after.clock);
    return {SyncOutcome::Synchronised, {offset, after.clock - before}, AnchorOf(after, offset)};
}

// One request to each address, no second one to any: a server that did not
// answer in time is left for the next.
SyncResult SyncAttempt::MeasureByNtp(const std::vector<sockaddr_in>& addresses) {
    std::vector<ClockSample> samples;
    ClockReading lastReply;
    size_t refusals = 0;
    const size_t asked = std::min(addresses.size(), kMostAddressesAsked);
    for (size_t i = 0; i < asked; ++i) {
        ClockSample sample;
        const NtpAnswer answer = AskNtpServer(addresses[i], &sample, &lastReply);
        if (answer == NtpAnswer::Sample) samples.push_back(sample);
        if (answer == NtpAnswer::KissOfDeath) ++refusals;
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
    return {SyncOutcome::Synchronised, *agreed, AnchorOf(lastReply, agreed->offset)};
}

SyncAttempt::NtpAnswer SyncAttempt::AskNtpServer(const sockaddr_in& address, ClockSample* sample,
                                                 ClockReading* receivedAt) {
    const std::optional<NtpTimestamp> sent = RandomTransmit();
    if (!sent) return NtpAnswer::None;
    const SOCKET socket = ConnectedSocket(SOCK_DGRAM, IPPROTO_UDP, address);
    const auto request = NtpRequest(*sent);
    // The local send time stays here: the offset is measured from it.
    const NtpTimestamp t1 = NtpTimestampOf(ClockNow());
    NtpAnswer answer = NtpAnswer::None;
    if (socket != INVALID_SOCKET && send(socket, reinterpret_cast<const char*>(request.data()),
                                         kNtpPacketSize, 0) == static_cast<int>(kNtpPacketSize)) {
        answer = AwaitNtpReply(socket, t1, *sent, sample, receivedAt);
    }
    CloseSocket();
    return answer;
}

// Replies that are not to this request are dropped and the wait goes on; a
// receive error ends it (the time-out, a cancel, or a port that is closed).
SyncAttempt::NtpAnswer SyncAttempt::AwaitNtpReply(SOCKET socket, NtpTimestamp t1, NtpTimestamp sent,
                                                  ClockSample* sample, ClockReading* receivedAt) {
    const Deadline deadline(kNtpReplyTimeoutMs);
    uint8_t reply[kNtpReplyRoom];
    while (deadline.LimitReceive(socket)) {
        const int received = recv(socket, reinterpret_cast<char*>(reply), sizeof reply, 0);
        const ClockReading reading = ReadClockAndCounter();
        const NtpTimestamp t4 = NtpTimestampOf(reading.clock);
        if (received < 0) {
            if (WSAGetLastError() == WSAEMSGSIZE) continue;  // too large to be ours
            return NtpAnswer::None;
        }
        const NtpReply read = ReadNtpReply(reply, static_cast<size_t>(received), sent);
        switch (read.kind) {
            case NtpReplyKind::NotOurs:
                continue;
            case NtpReplyKind::KissOfDeath:
                return NtpAnswer::KissOfDeath;
            case NtpReplyKind::Unusable:
                return NtpAnswer::None;
            case NtpReplyKind::Usable:
                *sample = MeasureExchange(t1, read.receive, read.transmit, t4);
                *receivedAt = reading;
                return NtpAnswer::Sample;
        }
    }
    return NtpAnswer::None;
}

// A socket the attempt owns, so that a cancel can close it; invalid when it
// cannot be made or connected.
SOCKET SyncAttempt::ConnectedSocket(int type, int protocol, const sockaddr_in& address) {
    const SOCKET socket = ::socket(AF_INET, type, protocol);
    if (socket == INVALID_SOCKET || !Adopt(socket)) return INVALID_SOCKET;
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return INVALID_SOCKET;
    }
    return socket;
}

bool SyncAttempt::Adopt(SOCKET socket) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (cancelled_) {
        closesocket(socket);
        return false;
    }
    socket_ = socket;
    return true;
}

void SyncAttempt::CloseSocket() {
    std::lock_guard<std::mutex> lock(mutex_);
    CloseSocketLocked();
}

void SyncAttempt::CloseSocketLocked() {
    if (socket_ == INVALID_SOCKET) return;
    closesocket(socket_);
    socket_ = INVALID_SOCKET;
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
    CloseSocketLocked();
    return true;
}

}  // namespace horalink
