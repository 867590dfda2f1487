// Shuts the computer down through the real Orvanta.exe: with the shutdown
// message, or with the "System Shutdown Time" dialog's "Shutdown my computer
// now!" button when the argument is "button". Asking Windows to shut down
// ends every process of the Wine session, this program included; so it runs
// in a Wine prefix of its own, and the script around it
// (shutdown_in_own_prefix.sh) judges the outcome: this program prints the
// first line below, and must never print the second.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "program/command_ids.h"
#include "program/main_window_messages.h"
#include "program_driver.h"
#include "resources/resource.h"

namespace {

// Far longer than the shutdown takes.
constexpr DWORD kSurviveMs = 20000;
constexpr DWORD kDialogTimeoutMs = 5000;

// Opens the dialog and clicks the button, which asks nothing first.
bool PressShutdownNow(const driver::Orvanta& orvanta) {
    PostMessageA(orvanta.MainWindow(), WM_COMMAND, orvanta::kCmdShutdownTime, 0);
    HWND dialog = nullptr;
    driver::WaitUntil(
        [&] {
            const auto dialogs = driver::ProcessDialogs(orvanta.Id(), L"System Shutdown Time");
            if (!dialogs.empty()) dialog = dialogs.front();
            return dialog != nullptr;
        },
        kDialogTimeoutMs);
    if (!dialog) return false;
    std::puts("shutdown asked for with the dialog's button");
    std::fflush(stdout);
    driver::PostClick(GetDlgItem(dialog, IDC_SHUTDOWN_NOW));
    return true;
}

void SendShutdownMessage(HWND mainWindow) {
    std::puts("shutdown asked for with the shutdown message");
    std::fflush(stdout);
    PostMessageA(mainWindow, orvanta::kShutdownMessage, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
    const bool byButton = argc > 1 && std::strcmp(argv[1], "button") == 0;
    driver::DeleteSettingsKey();
    driver::Orvanta orvanta;
    if (!orvanta.MainWindow()) {
        std::puts("Orvanta did not start");
        return 1;
    }
    // A bystander window: the session ends as a whole, not only Orvanta.
    driver::TestWindow bystander(L"Bystander");
    bystander.BringToFront();
    if (byButton) {
        if (!PressShutdownNow(orvanta)) {
            std::puts("the shutdown dialog did not open");
            return 1;
        }
    } else {
        SendShutdownMessage(orvanta.MainWindow());
    }
    driver::PumpFor(kSurviveMs);
    std::printf("still running %lu ms after the shutdown was asked for; Orvanta %s\n", kSurviveMs,
                orvanta.HasExited() ? "ended" : "runs on");
    return 1;
}
