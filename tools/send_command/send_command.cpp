// Does what a user's click would, for looking at Orvanta's dialogs:
//   send_command N      sends menu command N to Orvanta's main window
//   send_command --click ID   clicks control ID of the foreground window
// Waits a few seconds for the window to be there; exits 1 if it never is.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "shared_names.h"

namespace {

constexpr DWORD kWaitMs = 10000;
constexpr DWORD kPollMs = 100;

template <typename Find>
HWND WaitFor(Find find) {
    for (DWORD waited = 0; waited < kWaitMs; waited += kPollMs) {
        if (const HWND window = find()) return window;
        Sleep(kPollMs);
    }
    return nullptr;
}

int SendCommand(WORD command) {
    const HWND main = WaitFor([] { return FindWindowA(names::kOrvantaWindow, nullptr); });
    if (!main) return 1;
    PostMessageA(main, WM_COMMAND, command, 0);
    return 0;
}

// Posted, so a button that opens a modal dialog does not hold this program.
int Click(int id) {
    const HWND button = WaitFor([id] { return GetDlgItem(GetForegroundWindow(), id); });
    if (!button) return 1;
    PostMessageA(button, BM_CLICK, 0, 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return SendCommand(static_cast<WORD>(std::atoi(argv[1])));
    if (argc == 3 && std::strcmp(argv[1], "--click") == 0) return Click(std::atoi(argv[2]));
    return 2;
}
