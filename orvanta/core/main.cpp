// Program entry: one copy at a time, the hidden main window, the message loop.
#include <windows.h>
#include <commctrl.h>

#include "common/system_libraries.h"
#include "common/win32_dpi.h"
#include "common/win32_window_look.h"
#include "core/main_window.h"
#include "program/program_state.h"
#include "resources/resource.h"

namespace {

static_assert(IDI_PROGRAM == look::kProgramIconId, "the icon the windows and the tray show");
// The atom of the system's dialog class, "#32770".
constexpr ULONG_PTR kDialogClassAtom = 32770;

bool RegisterMainWindowClass(HINSTANCE instance) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_BYTEALIGNCLIENT | CS_BYTEALIGNWINDOW;
    wc.lpfnWndProc = orvanta::MainWindowProc;
    wc.hInstance = instance;
    wc.hIcon = look::ProgramIcon(dpi::SystemMetric(SM_CXICON, dpi::OfSystem()));
    wc.hIconSm = look::ProgramIcon(dpi::SystemMetric(SM_CXSMICON, dpi::OfSystem()));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = orvanta::kMainWindowClass;
    return RegisterClassExA(&wc) != 0;
}

// The window moves itself to where the user works as it is created.
HWND CreateMainWindow(HINSTANCE instance) {
    return CreateWindowExA(WS_EX_TRANSPARENT, orvanta::kMainWindowClass, orvanta::kMainWindowClass,
                           WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
}

// The keys that work a dialog (Tab, arrows, Enter for the default button,
// Escape, Alt with an underlined letter) go to the modeless dialog in front;
// modal dialogs and message boxes run loops of their own.
bool IsKeyOfActiveDialog(MSG& msg) {
    const HWND active = GetActiveWindow();
    if (!active || GetClassLongPtrA(active, GCW_ATOM) != kDialogClassAtom) return false;
    return IsDialogMessageA(active, &msg) != FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    libraries::SearchOnlySystemFolder();
    if (FindWindowA(orvanta::kMainWindowClass, nullptr)) ExitProcess(0);

    const HINSTANCE instance = GetModuleHandleA(nullptr);
    RegisterMainWindowClass(instance);
    if (!CreateMainWindow(instance)) ExitProcess(0);

    // The dialogs' calendars, date pickers, up-downs and trackbars. Registered
    // once the tray icon is up: no dialog opens before the message loop runs.
    INITCOMMONCONTROLSEX controls = {sizeof controls,
                                     ICC_DATE_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (IsKeyOfActiveDialog(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    ExitProcess(static_cast<UINT>(msg.wParam));
}
