// How closely Horalink's worker measures the clock, by each protocol: 20
// attempts by NTP against chronyd on 127.0.0.1:123 (run it with
// tests/support/with_chronyd.sh) and 20 by the daytime protocol against the
// tests' fake daytime server. Server and client share this machine's clock,
// so every offset measured is the measurement's own error. Prints the
// median and largest offset, by size, and the median delay. Then, against
// the chronyd whose clock with_chronyd.sh shifts by 7.5 s, the error of the
// time a step would set 2 s after the reply (carried forward from the
// reply by the counter and rounded to the millisecond, as the step sets it)
// against that server's time at the same moment.
#include <winsock2.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fake_daytime_server.h"
#include "horalink/logic/clock_step.h"
#include "horalink/sync_attempt.h"
#include "horalink/system_clock.h"
#include "report_box.h"

namespace {

constexpr int kAttempts = 20;
constexpr DWORD kDeadlineMs = 15000;
constexpr DWORD kStepAfterMs = 2000;
constexpr char kShiftedServer[] = "11125:+7.5";
constexpr u_short kShiftedPort = 11125;
constexpr int64_t kShift = 7500000000;

double Milliseconds(int64_t nanoseconds) {
    return static_cast<double>(nanoseconds) / 1e6;
}

int64_t Median(std::vector<int64_t> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Attempts in a row, a second apart; false when one gives no measurement.
bool Measure(const char* what, horalink::TimeProtocol protocol,
             const horalink::ServerAddress& address) {
    std::vector<int64_t> offsets;
    std::vector<int64_t> delays;
    for (int i = 0; i < kAttempts; ++i) {
        auto box = std::make_shared<ReportBox>();
        horalink::SyncAttempt::Start(protocol, Given({address}),
                                     [box](const horalink::SyncResult& r) { box->Put(r); });
        const auto outcome = box->Wait(kDeadlineMs);
        if (outcome != horalink::SyncOutcome::Synchronised &&
            outcome != horalink::SyncOutcome::AlreadyCorrect) {
            std::printf("%s: attempt %d gave no measurement\n", what, i + 1);
            return false;
        }
        offsets.push_back(std::llabs(box->Result().sample.offset));
        delays.push_back(box->Result().sample.delay);
        Sleep(1000);
    }
    std::printf("%-34s |offset| median %8.3f ms, largest %8.3f ms; delay median %8.3f ms\n", what,
                Milliseconds(Median(offsets)),
                Milliseconds(*std::max_element(offsets.begin(), offsets.end())),
                Milliseconds(Median(delays)));
    return true;
}

}  // namespace

// The step's error against a server whose clock is this machine's plus the
// shift; false when an attempt gives no measurement.
bool MeasureStep(const horalink::ServerAddress& address, int64_t shift) {
    std::vector<int64_t> errors;
    for (int i = 0; i < kAttempts; ++i) {
        auto box = std::make_shared<ReportBox>();
        horalink::SyncAttempt::Start(horalink::TimeProtocol::Ntp, Given({address}),
                                     [box](const horalink::SyncResult& r) { box->Put(r); });
        // Wine sets no clock this far from its own: the step fails, the
        // measurement stands.
        if (!box->Wait(kDeadlineMs) || box->Result().anchor.counter == 0) {
            std::printf("step: attempt %d gave no measurement\n", i + 1);
            return false;
        }
        Sleep(kStepAfterMs);
        const int64_t set =
            horalink::NearestMillisecond(horalink::ServerTimeNow(box->Result().anchor));
        const int64_t truth = horalink::ClockNow() + shift;
        errors.push_back(std::llabs(set - truth));
    }
    std::printf("%-34s |error| median %8.3f ms, largest %8.3f ms\n",
                "step 2 s later, server +7.5 s", Milliseconds(Median(errors)),
                Milliseconds(*std::max_element(errors.begin(), errors.end())));
    return true;
}

// The chronyd 7.5 s ahead that with_chronyd.sh runs, if it does.
std::optional<horalink::ServerAddress> ShiftedChronyd() {
    const char* servers = std::getenv("ORVANTA_SHIFTED_CHRONYDS");
    if (!servers || std::string(servers).find(kShiftedServer) == std::string::npos) {
        return std::nullopt;
    }
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(kShiftedPort);
    return horalink::ServerAddress(address);
}

int main() {
    horalink::WinsockSession winsock(MAKEWORD(2, 2));
    const std::vector<horalink::ServerAddress> chronyd =
        horalink::ResolveServer(horalink::TimeServerOf("ntp:127.0.0.1"));
    FakeDaytimeServer daytime;
    daytime.Serve(FakeDaytimeServer::Behaviour::CurrentTime);
    if (!winsock.Started() || chronyd.empty() || !daytime.Listening()) {
        std::printf("sync_bench: no Winsock or no server to ask\n");
        return 1;
    }
    std::printf("%d attempts each, at the worker's level:\n", kAttempts);
    const bool ntp = Measure("NTP against chronyd", horalink::TimeProtocol::Ntp, chronyd.front());
    const bool day = Measure("daytime against the fake server", horalink::TimeProtocol::Daytime,
                             daytime.Address());
    const std::optional<horalink::ServerAddress> shifted = ShiftedChronyd();
    if (!shifted) {
        std::printf("step: no chronyd 7.5 s ahead to ask\n");
        return 1;
    }
    const bool step = MeasureStep(*shifted, kShift);
    return ntp && day && step ? 0 : 1;
}
