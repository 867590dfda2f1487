// Drives the shutdown message of the real Orvanta.exe. The message asks
// Windows to shut down, which in Wine ends every process of the session, this
// program included; so it runs in a Wine prefix of its own, and the script
// around it (shutdown_in_own_prefix.sh) judges the outcome: this program
// prints the first line below, and must never print the second.
#include <windows.h>

#include <cstdio>

#include "program/main_window_messages.h"
#include "program_driver.h"

namespace {

// Far longer than the shutdown takes.
constexpr DWORD kSurviveMs = 20000;

}  // namespace

int main() {
    driver::DeleteSettingsKey();
    driver::Orvanta orvanta;
    if (!orvanta.MainWindow()) {
        std::puts("Orvanta did not start");
        return 1;
    }
    // A bystander window: the session ends as a whole, not only Orvanta.
    driver::TestWindow bystander(L"Bystander");
    bystander.BringToFront();
    std::puts("shutdown message sent");
    std::fflush(stdout);
    PostMessageA(orvanta.MainWindow(), orvanta::kShutdownMessage, 0, 0);
    // Nothing of this program may run after the shutdown: it waits to be
    // ended, and the script takes the line after the wait as the failure.
    driver::PumpFor(kSurviveMs);
    std::printf("still running %lu ms after the shutdown message; Orvanta %s\n", kSurviveMs,
                orvanta.HasExited() ? "ended" : "runs on");
    return 1;
}
