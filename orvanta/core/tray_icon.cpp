#include "core/tray_icon.h"

#include <string>

#include "alerts/minute_guard.h"
#include "common/win32_dpi.h"
#include "common/win32_window_look.h"
#include "core/popup_menu.h"
#include "core/tray_tip.h"
#include "program/command_ids.h"
#include "program/main_window_messages.h"
#include "program/program_state.h"
#include "utilities/shutdown.h"

namespace orvanta {
namespace {

constexpr UINT kTrayIconId = 0;
// The tip's room, its NUL included.
constexpr size_t kTipSize = sizeof(NOTIFYICONDATAW::szTip) / sizeof(wchar_t);

// The day the tip shows.
clocktext::LocalTime g_tipDay;

// The tip is single-byte text in the clock language's code page, converted
// as the caption painter converts the clock string, so Greek shows whatever
// the system's own code page is.
void WriteTip(NOTIFYICONDATAW& data, const clocktext::LocalTime& now) {
    const std::string tip = TrayTipText(g_language, now, kMainWindowClass);
    const int written = MultiByteToWideChar(g_language.CodePage(), 0, tip.c_str(), -1, data.szTip,
                                            static_cast<int>(kTipSize));
    data.szTip[written > 0 ? written - 1 : 0] = L'\0';
    data.szTip[kTipSize - 1] = L'\0';
    g_tipDay = now;
}

void ShowMenuAtCursor(HWND mainWindow) {
    POINT cursor;
    GetCursorPos(&cursor);
    ShowPopupMenu(mainWindow, cursor.x, cursor.y, TPM_RIGHTBUTTON | TPM_RIGHTALIGN);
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
        utilities::AskToShutDownNow(mainWindow, mainWindow);
    } else if (action == settings::kClickTestsAlert) {
        TestAlertNow(mainWindow);
    }
}

}  // namespace

NOTIFYICONDATAW TrayIconData(HWND mainWindow, UINT flags, const clocktext::LocalTime& now) {
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof data;
    data.hWnd = mainWindow;
    data.uID = kTrayIconId;
    data.uFlags = flags;
    data.uCallbackMessage = kTrayMessage;
    if (flags & NIF_ICON) data.hIcon = look::ProgramIcon(TrayIconSize());
    if (flags & NIF_TIP) WriteTip(data, now);
    return data;
}

void AddTrayIcon(HWND mainWindow) {
    NOTIFYICONDATAW data =
        TrayIconData(mainWindow, NIF_MESSAGE | NIF_ICON | NIF_TIP, g_systemFigures.LocalNow());
    Shell_NotifyIconW(NIM_ADD, &data);
}

void RemoveTrayIcon(HWND mainWindow) {
    NOTIFYICONDATAW data = TrayIconData(mainWindow, 0, {});
    Shell_NotifyIconW(NIM_DELETE, &data);
}

void RefreshTrayIcon(HWND mainWindow) {
    NOTIFYICONDATAW data = TrayIconData(mainWindow, NIF_ICON, {});
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void RefreshTrayTip(HWND mainWindow) {
    NOTIFYICONDATAW data = TrayIconData(mainWindow, NIF_TIP, g_systemFigures.LocalNow());
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void FollowTheDate(HWND mainWindow, const clocktext::LocalTime& now) {
    if (!SameDay(now, g_tipDay)) RefreshTrayTip(mainWindow);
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
