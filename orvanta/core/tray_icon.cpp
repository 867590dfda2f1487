#include "core/tray_icon.h"

#include <cstring>

#include "alerts/minute_guard.h"
#include "common/win32_dpi.h"
#include "common/win32_window_look.h"
#include "core/popup_menu.h"
#include "program/command_ids.h"
#include "program/main_window_messages.h"
#include "program/program_state.h"

namespace orvanta {
namespace {

// The shell is given the whole structure: 508 bytes on 32-bit Windows.
static_assert(sizeof(void*) != 4 || sizeof(NOTIFYICONDATAA) == 508, "the 32-bit structure size");

constexpr UINT kTrayIconId = 0;

NOTIFYICONDATAA TrayIconData(HWND mainWindow) {
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof data;
    data.hWnd = mainWindow;
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayMessage;
    data.hIcon = look::ProgramIcon(TrayIconSize());
    std::strcpy(data.szTip, kMainWindowClass);
    return data;
}

void ShowMenuAtCursor(HWND mainWindow) {
    POINT cursor;
    GetCursorPos(&cursor);
    ShowPopupMenu(mainWindow, cursor.x, cursor.y, TPM_RIGHTBUTTON | TPM_RIGHTALIGN);
}

void AskToShutDownNow(HWND mainWindow) {
    if (MessageBoxA(mainWindow, "Shut Computer Down Now?", kMainWindowClass,
                    MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL) == IDYES) {
        SendMessageA(mainWindow, kShutdownMessage, 0, 0);
    }
}

// The alert actions run at once as a test; the guard keeps the scheduled
// alert test from following in the same minute.
void TestAlertNow(HWND mainWindow) {
    alerts::AlertMinuteGuard().Set();
    SendMessageA(mainWindow, kAlertMessage, 0, 0);
}

// The command a double click sends, or 0 where the action is not a command.
WORD CommandOfDoubleClick(uint32_t action) {
    switch (action) {
        case settings::kClickOpensCalendar:
            return kCmdCalendar;
        case settings::kClickOpensAlertSettings:
            return kCmdAlertSettings;
        case settings::kClickOpensColorSettings:
            return kCmdColorSettings;
        case settings::kClickOpensFormatSettings:
            return kCmdFormatSettings;
        case settings::kClickHidesDesktop:
            return kCmdHideDesktop;
        case settings::kClickCopiesTime:
            return kCmdCopyTime;
        default:
            return 0;
    }
}

void RunDoubleClickAction(HWND mainWindow) {
    const uint32_t action = g_settings.QCtype;
    if (const WORD command = CommandOfDoubleClick(action)) {
        SendMessageA(mainWindow, WM_COMMAND, command, 0);
    } else if (action == settings::kClickAsksToShutDown) {
        AskToShutDownNow(mainWindow);
    } else if (action == settings::kClickTestsAlert) {
        TestAlertNow(mainWindow);
    }
}

}  // namespace

void AddTrayIcon(HWND mainWindow) {
    NOTIFYICONDATAA data = TrayIconData(mainWindow);
    Shell_NotifyIconA(NIM_ADD, &data);
}

void RemoveTrayIcon(HWND mainWindow) {
    NOTIFYICONDATAA data = TrayIconData(mainWindow);
    Shell_NotifyIconA(NIM_DELETE, &data);
}

void RefreshTrayIcon(HWND mainWindow) {
    NOTIFYICONDATAA data = TrayIconData(mainWindow);
    Shell_NotifyIconA(NIM_MODIFY, &data);
}

int TrayIconSize() {
    return dpi::SystemMetric(SM_CXSMICON, dpi::OfPrimaryMonitor());
}

void OnTrayNotification(HWND mainWindow, WPARAM id, LPARAM event) {
    if (id != kTrayIconId) return;
    if (event == WM_RBUTTONUP) {
        ShowMenuAtCursor(mainWindow);
    } else if (event == WM_LBUTTONDBLCLK) {
        RunDoubleClickAction(mainWindow);
    }
}

}  // namespace orvanta
