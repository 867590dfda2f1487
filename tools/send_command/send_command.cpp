// Does what a user's click would, for looking at Orvanta's dialogs:
//   send_command N      sends menu command N to Orvanta's main window
//   send_command --click ID   clicks control ID of the foreground window
//   send_command --wait-filled ID  waits until control ID of the foreground
//                             window shows some text
//   send_command --icon-view  stands in for the desktop's icon view, which
//                             Wine's desktop lacks, until it is ended
// Waits a few seconds for the window to be there; exits 1 if it never is.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <cstring>

#include "common/shared_names.h"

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

// Asked with a time-out, as the window's own thread may be busy.
bool ShowsText(HWND control) {
    DWORD_PTR length = 0;
    return SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kPollMs,
                               &length) &&
           length > 0;
}

int WaitFilled(int id) {
    const HWND filled = WaitFor([id] {
        const HWND control = GetDlgItem(GetForegroundWindow(), id);
        return control && ShowsText(control) ? control : nullptr;
    });
    return filled ? 0 : 1;
}

// A list view over the work area in the desktop's colour, kept at the
// bottom of the window order like the real one, so the desktop clock lies
// above it and shows.
int StandInForIconView() {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const HWND view = CreateWindowExA(WS_EX_TOOLWINDOW, WC_LISTVIEWA, "", WS_POPUP, area.left,
                                      area.top, area.right - area.left, area.bottom - area.top,
                                      nullptr, nullptr, nullptr, nullptr);
    if (!view) return 1;
    SendMessageA(view, LVM_SETBKCOLOR, 0, GetSysColor(COLOR_DESKTOP));
    ShowWindow(view, SW_SHOWNA);
    SetTimer(view, 1, kPollMs, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_TIMER) {
            SetWindowPos(view, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        DispatchMessageA(&msg);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--icon-view") == 0) return StandInForIconView();
    if (argc == 2) return SendCommand(static_cast<WORD>(std::atoi(argv[1])));
    if (argc == 3 && std::strcmp(argv[1], "--click") == 0) return Click(std::atoi(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--wait-filled") == 0) {
        return WaitFilled(std::atoi(argv[2]));
    }
    return 2;
}
