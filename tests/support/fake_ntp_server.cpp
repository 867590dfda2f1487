#include "fake_ntp_server.h"

#include <algorithm>
#include <array>

namespace {

// How often the server's thread looks up from a wait to see if it should stop.
constexpr long kPollMicroseconds = 20000;

// The largest packet the server sends or reads; a request's fields past its
// end read as zeros.
constexpr size_t kLargestPacket = 128;
using Packet = std::array<uint8_t, kLargestPacket>;

// Where the fields lie in a packet.
constexpr size_t kPollAt = 2;
constexpr size_t kPrecisionAt = 3;
constexpr size_t kRootDelayAt = 4;
constexpr size_t kRootDispersionAt = 8;
constexpr size_t kReferenceIdAt = 12;
constexpr size_t kReferenceTimeAt = 16;
constexpr size_t kOriginTimeAt = 24;
constexpr size_t kReceiveTimeAt = 32;
constexpr size_t kTransmitTimeAt = 40;

// A microsecond, about the step of the precise clock, as a power of two.
constexpr int8_t kPrecision = -20;

// FILETIME counts 100 ns since 1601; NTP counts seconds since 1900.
constexpr int64_t kUnitsPerSecond = 10000000;
constexpr int64_t kUnitsPerMillisecond = 10000;
constexpr int64_t kSecondsFrom1601To1900 = 9435484800;
constexpr int64_t kMillisecondsFrom1601To1970 = 11644473600000;
// The server's clock was last set this long before a request came.
constexpr int64_t kReferenceAgeUnits = kUnitsPerSecond;

using ReadClock = void(WINAPI*)(FILETIME*);

// Windows 8 and later read the clock to the microsecond; earlier ones only
// to their timer's period.
ReadClock FinestClock() {
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const FARPROC precise =
        kernel ? GetProcAddress(kernel, "GetSystemTimePreciseAsFileTime") : nullptr;
    return precise ? reinterpret_cast<ReadClock>(reinterpret_cast<void*>(precise))
                   : &GetSystemTimeAsFileTime;
}

// The true time, in 100 ns since 1601.
int64_t Now() {
    static const ReadClock read = FinestClock();
    FILETIME now;
    read(&now);
    ULARGE_INTEGER units;
    units.LowPart = now.dwLowDateTime;
    units.HighPart = now.dwHighDateTime;
    return static_cast<int64_t>(units.QuadPart);
}

// The cast to 32 bits wraps the seconds into their era.
uint64_t NtpTimestampAt(int64_t units) {
    const auto seconds = static_cast<uint32_t>(units / kUnitsPerSecond - kSecondsFrom1601To1900);
    const auto fraction = (static_cast<uint64_t>(units % kUnitsPerSecond) << 32) / kUnitsPerSecond;
    return static_cast<uint64_t>(seconds) << 32 | fraction;
}

void Put(Packet& packet, size_t at, uint64_t value, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) {
        packet[at + i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
    }
}

uint64_t TimestampAt(const Packet& packet, size_t at) {
    uint64_t value = 0;
    for (size_t i = 0; i < 8; ++i) value = value << 8 | packet[at + i];
    return value;
}

// Everything but the receive and transmit times, which wait for the clock
// to be read as the reply leaves.
Packet ReplyHeader(const Packet& request, const FakeNtpServer::Answer& answer, int64_t received) {
    Packet reply = {};
    reply[0] = static_cast<uint8_t>((answer.leap & 3) << 6 | (answer.version & 7) << 3 |
                                    (answer.mode & 7));
    reply[1] = static_cast<uint8_t>(answer.stratum);
    reply[kPollAt] = request[kPollAt];
    reply[kPrecisionAt] = static_cast<uint8_t>(kPrecision);
    Put(reply, kRootDelayAt, answer.rootDelay, 4);
    Put(reply, kRootDispersionAt, answer.rootDispersion, 4);
    std::copy_n(answer.kissCode.begin(), std::min<size_t>(answer.kissCode.size(), 4),
                reply.begin() + kReferenceIdAt);
    if (!answer.referenceAfterTransmit) {
        Put(reply, kReferenceTimeAt, NtpTimestampAt(received - kReferenceAgeUnits), 8);
    }
    const uint64_t origin = TimestampAt(request, kTransmitTimeAt);
    Put(reply, kOriginTimeAt, answer.wrongOrigin ? ~origin : origin, 8);
    return reply;
}

// A request that came at the given true time, answered by the server's clock.
Packet ReplyTo(const Packet& request, const FakeNtpServer::Answer& answer, int64_t arrivedAt) {
    const int64_t offset = answer.offsetMs * kUnitsPerMillisecond;
    const int64_t received = arrivedAt + offset;
    Packet reply = ReplyHeader(request, answer, received);
    const int64_t sent = Now() + offset;
    const uint64_t receive =
        NtpTimestampAt(answer.receiveAfterTransmit ? sent + kUnitsPerSecond : received);
    Put(reply, kReceiveTimeAt, answer.zeroReceive ? 0 : receive, 8);
    Put(reply, kTransmitTimeAt, answer.zeroTransmit ? 0 : NtpTimestampAt(sent), 8);
    if (answer.referenceAfterTransmit) {
        Put(reply, kReferenceTimeAt, NtpTimestampAt(sent + kUnitsPerSecond), 8);
    }
    return reply;
}

}  // namespace

// No SO_REUSEADDR: a second server on the same address and port must fail,
// not share the requests with the first.
FakeNtpServer::FakeNtpServer(const char* address, uint16_t port) {
    socket_ = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    address_.sin_family = AF_INET;
    address_.sin_addr.s_addr = inet_addr(address);
    address_.sin_port = htons(port);
    int length = sizeof address_;
    if (bind(socket_, reinterpret_cast<sockaddr*>(&address_), sizeof address_) != 0 ||
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address_), &length) != 0) {
        closesocket(socket_);
        socket_ = INVALID_SOCKET;
        return;
    }
    thread_ = std::thread(&FakeNtpServer::Run, this);
}

FakeNtpServer::~FakeNtpServer() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
}

std::vector<uint64_t> FakeNtpServer::RequestTransmits() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return transmits_;
}

void FakeNtpServer::Serve(const Answer& answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = answer;
}

uint64_t FakeNtpServer::NtpTimestampOf(int64_t unixMilliseconds) {
    return NtpTimestampAt((unixMilliseconds + kMillisecondsFrom1601To1970) * kUnitsPerMillisecond);
}

int64_t FakeNtpServer::UnixMillisecondsNow() {
    return Now() / kUnitsPerMillisecond - kMillisecondsFrom1601To1970;
}

void FakeNtpServer::Run() {
    while (!stopping_) {
        if (WaitUntilReadable()) AnswerOne();
    }
}

// A failed read has nothing to answer: it may be only the report that an
// earlier reply found no one at its address.
void FakeNtpServer::AnswerOne() {
    Packet request = {};
    sockaddr_in from = {};
    int fromLength = sizeof from;
    const int length =
        recvfrom(socket_, reinterpret_cast<char*>(request.data()), static_cast<int>(request.size()),
                 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    const int64_t arrivedAt = Now();
    if (length == SOCKET_ERROR) return;
    const bool first = ++requests_ == 1;
    Answer answer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        answer = answer_;
        transmits_.push_back(TimestampAt(request, kTransmitTimeAt));
    }
    if (answer.silent || (answer.loseFirst && first)) return;
    const auto send = [&](const Answer& what) {
        const Packet reply = ReplyTo(request, what, arrivedAt);
        if (first && what.firstReplyLateMs > 0) Sleep(static_cast<DWORD>(what.firstReplyLateMs));
        sendto(socket_, reinterpret_cast<const char*>(reply.data()),
               static_cast<int>(std::min(what.size, reply.size())), 0,
               reinterpret_cast<const sockaddr*>(&from), fromLength);
    };
    if (answer.spoofFirst) {
        Answer spoof = answer;
        spoof.wrongOrigin = true;
        send(spoof);
    }
    send(answer);
}

// A short select, so the thread sees a stop request soon.
bool FakeNtpServer::WaitUntilReadable() {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket_, &readable);
    timeval wait = {0, kPollMicroseconds};
    return select(0, &readable, nullptr, nullptr, &wait) == 1;
}
