#include "core/hotkeys.h"

#include "common/win32_monitors.h"
#include "core/popup_menu.h"
#include "program/command_ids.h"
#include "program/hotkey_keys.h"
#include "utilities/clipboard_copy.h"
#include "utilities/screen_capture.h"

namespace orvanta {
namespace {

constexpr int kHotkeyCount = 7;
constexpr long kCentredMenuExtent = 50;

// What each key sends, or 0 for keys handled here.
WORD CommandOfKey(UINT key) {
    switch (key) {
        case VK_F6:
            return kCmdScreensaver;
        case VK_F7:
            return kCmdHideDesktop;
        case VK_F10:
            return kCmdAlertSettings;
        case VK_F11:
            return kCmdCalendar;
        default:
            return 0;
    }
}

// Centred on the work area where the user works; the system keeps a menu
// wholly on the monitor of the point it is given.
void ShowMenuAtWorkAreaMiddle(HWND mainWindow) {
    const placement::Point p = placement::CentredInside(
        placement::WorkingMonitor().work, kCentredMenuExtent, kCentredMenuExtent);
    ShowPopupMenu(mainWindow, p.x, p.y, TPM_CENTERALIGN | TPM_VCENTERALIGN);
}

}  // namespace

void RegisterHotkeys(HWND mainWindow) {
    for (int i = kHotkeyCount - 1; i >= 0; --i) {
        RegisterHotKey(mainWindow, kFirstHotkeyId + i, kHotkeyModifiers, VK_F6 + i);
    }
}

void UnregisterHotkeys(HWND mainWindow) {
    for (int i = 0; i < kHotkeyCount; ++i) UnregisterHotKey(mainWindow, kFirstHotkeyId + i);
}

void OnHotkey(HWND mainWindow, LPARAM keys) {
    if (LOWORD(keys) != kHotkeyModifiers) return;
    const UINT key = HIWORD(keys);
    if (key == VK_F12) {
        ShowMenuAtWorkAreaMiddle(mainWindow);
    } else if (key == VK_F8) {
        utilities::CaptureScreenOnThisThread(mainWindow);
    } else if (key == VK_F9) {
        utilities::CopyTimeToClipboard(mainWindow);
    } else if (const WORD command = CommandOfKey(key)) {
        SendMessageA(mainWindow, WM_COMMAND, command, 0);
    }
}

}  // namespace orvanta
