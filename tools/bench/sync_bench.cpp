// How closely Horalink's worker measures the clock, by each protocol: 20
// attempts by NTP against chronyd on 127.0.0.1:123 (run it with
// tests/support/with_chronyd.sh) and 20 by the daytime protocol against the
// tests' fake daytime server. Server and client share this machine's clock,
// so every offset measured is the measurement's own error. Prints the
// median and largest offset, by size, and the median delay.
#include <winsock2.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fake_daytime_server.h"
#include "horalink/sync_attempt.h"
#include "report_box.h"

namespace {

constexpr int kAttempts = 20;
constexpr DWORD kDeadlineMs = 15000;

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
    return ntp && day ? 0 : 1;
}
