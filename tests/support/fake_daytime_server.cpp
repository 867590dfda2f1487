#include "fake_daytime_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "horalink/logic/clock_time.h"

namespace {

// Modified Julian Date of 1 January 1970.
constexpr int64_t kEpochMjd = 40587;
// How often the server's thread looks up from a wait to see if it should stop.
constexpr long kPollMicroseconds = 20000;
// Between two packets of a reply: long enough for the client to take up one
// before the next comes. Byte by byte the gaps are shorter, so the line's
// time is still true, to Wine's half second, when its last byte arrives.
constexpr DWORD kPacketGapMs = 15;
constexpr DWORD kByteGapMs = 2;
// A line sent within this of its making is still true, to Wine's half
// second, when the client has read it and sets the clock.
constexpr ULONGLONG kFreshLineMs = 250;

void SendAll(SOCKET socket, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        const int n = send(socket, text.data() + sent, static_cast<int>(text.size() - sent), 0);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

// Each piece its own packet: no waiting to gather small sends. A cut past
// the text's end parts nothing.
void SendInPieces(SOCKET socket, const std::string& text, const std::vector<size_t>& cuts,
                  DWORD gapMs) {
    const BOOL noDelay = TRUE;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
               sizeof noDelay);
    size_t from = 0;
    for (const size_t wanted : cuts) {
        const size_t cut = std::clamp(wanted, from, text.size());
        SendAll(socket, text.substr(from, cut - from));
        Sleep(gapMs);
        from = cut;
    }
    SendAll(socket, text.substr(from));
}

// A close with SO_LINGER at zero sends a reset, as a crashed server does.
void Reset(SOCKET socket) {
    const linger abort = {1, 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort), sizeof abort);
}

// The NIST layout, with the milliseconds in msADV.
std::string TimeLine(const SYSTEMTIME& at, int health) {
    const int64_t mjd = horalink::DaysSinceEpoch(at.wYear, at.wMonth, at.wDay) + kEpochMjd;
    char line[96];
    std::snprintf(line, sizeof line,
                  "\n%05lld %02d-%02d-%02d %02d:%02d:%02d 00 0 %d %d.0 UTC(NIST) *\n",
                  static_cast<long long>(mjd), at.wYear % 100, at.wMonth, at.wDay, at.wHour,
                  at.wMinute, at.wSecond, health, at.wMilliseconds);
    return line;
}

}  // namespace

FakeDaytimeServer::FakeDaytimeServer(uint16_t port)
    : clientAccepted_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      clientClosed_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    const BOOL reuse = TRUE;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse),
               sizeof reuse);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    int length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        closesocket(listener_);
        listener_ = INVALID_SOCKET;
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread(&FakeDaytimeServer::Run, this);
}

FakeDaytimeServer::~FakeDaytimeServer() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ != INVALID_SOCKET) closesocket(listener_);
    CloseHandle(clientAccepted_);
    CloseHandle(clientClosed_);
}

sockaddr_in FakeDaytimeServer::Address() const {
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port_);
    return address;
}

void FakeDaytimeServer::Serve(Behaviour behaviour, std::string text, size_t splitAt) {
    std::lock_guard<std::mutex> lock(mutex_);
    behaviour_ = behaviour;
    text_ = std::move(text);
    splitAt_ = splitAt;
    ResetEvent(clientAccepted_);
}

bool FakeDaytimeServer::WaitForClient(DWORD timeoutMs) {
    return WaitForSingleObject(clientAccepted_, timeoutMs) == WAIT_OBJECT_0;
}

bool FakeDaytimeServer::WaitForClientToClose(DWORD timeoutMs) {
    return WaitForSingleObject(clientClosed_, timeoutMs) == WAIT_OBJECT_0;
}

std::string FakeDaytimeServer::CurrentTimeLine(int health, int64_t offsetMs) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER at;
    at.LowPart = now.dwLowDateTime;
    at.HighPart = now.dwHighDateTime;
    at.QuadPart += offsetMs * 10000;  // in 100 ns
    const FILETIME then = {at.LowPart, at.HighPart};
    SYSTEMTIME time;
    FileTimeToSystemTime(&then, &time);
    return TimeLine(time, health);
}

size_t FakeDaytimeServer::LongestTimeLineLength() {
    SYSTEMTIME latest;
    GetSystemTime(&latest);
    latest.wMilliseconds = 999;
    return TimeLine(latest, 0).size();
}

void FakeDaytimeServer::Run() {
    while (!stopping_) {
        if (!WaitUntilReadable(listener_)) continue;
        const SOCKET client = accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET) continue;
        ResetEvent(clientClosed_);
        lastLineFresh_ = false;
        SetEvent(clientAccepted_);
        Answer(client);
        closesocket(client);
    }
}

// A fault here fails the running test with a message; thrown out of the
// server's thread it would end the whole test program.
void FakeDaytimeServer::Answer(SOCKET client) {
    Behaviour behaviour;
    std::string text;
    size_t splitAt;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        behaviour = behaviour_;
        text = text_;
        splitAt = splitAt_;
    }
    try {
        Behave(client, behaviour, text, splitAt);
    } catch (const std::exception& fault) {
        ADD_FAILURE() << "the fake daytime server failed to answer: " << fault.what();
    }
}

// A line of the current time is made as the client connects, so a whole
// time is the true time; offsets into it stay inside the line actually sent.
void FakeDaytimeServer::Behave(SOCKET client, Behaviour behaviour, const std::string& text,
                               size_t splitAt) {
    switch (behaviour) {
        case Behaviour::CurrentTime:
            SendAll(client, FreshLine());
            NoteLineSent();
            break;
        case Behaviour::CurrentTimeInPieces:
            SendAll(client, "\n");
            // A slow server: the rest of the reply follows in a later packet.
            Sleep(300);
            SendAll(client, FreshLine().substr(1));
            NoteLineSent();
            AwaitClientClose(client);
            break;
        case Behaviour::CurrentTimeSplit: {
            const std::string line = FreshLine();
            SendInPieces(client, line, {std::min(splitAt, line.size() - 1)}, kPacketGapMs);
            NoteLineSent();
            break;
        }
        case Behaviour::CurrentTimeCut: {
            const std::string line = FreshLine();
            SendAll(client, line.substr(0, line.size() - std::min(splitAt, line.size())));
            NoteLineSent();
            break;
        }
        case Behaviour::CurrentTimeByteByByte: {
            const std::string line = FreshLine();
            std::vector<size_t> cuts;
            for (size_t i = 1; i < line.size(); ++i) cuts.push_back(i);
            SendInPieces(client, line, cuts, kByteGapMs);
            NoteLineSent();
            break;
        }
        case Behaviour::CurrentTimeThenText:
            SendAll(client, FreshLine() + text);
            NoteLineSent();
            break;
        case Behaviour::Text:
            SendAll(client, text);
            break;
        case Behaviour::TextThenHang:
            SendAll(client, text);
            AwaitClientClose(client);
            break;
        case Behaviour::TextThenReset:
            SendAll(client, text);
            Reset(client);
            break;
        case Behaviour::CloseAtOnce:
            break;
        case Behaviour::Hang:
            AwaitClientClose(client);
            break;
    }
}

std::string FakeDaytimeServer::FreshLine() {
    lineMadeAt_ = GetTickCount64();
    return CurrentTimeLine();
}

void FakeDaytimeServer::NoteLineSent() {
    lastLineFresh_ = GetTickCount64() - lineMadeAt_ <= kFreshLineMs;
}

// A short select, so the thread sees a stop request soon.
bool FakeDaytimeServer::WaitUntilReadable(SOCKET socket) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    timeval wait = {0, kPollMicroseconds};
    return select(0, &readable, nullptr, nullptr, &wait) == 1;
}

void FakeDaytimeServer::AwaitClientClose(SOCKET client) {
    char scratch[64];
    while (!stopping_) {
        if (!WaitUntilReadable(client)) continue;
        if (recv(client, scratch, sizeof scratch, 0) <= 0) {
            SetEvent(clientClosed_);
            return;
        }
    }
}
