#include "utilities/desktop_cover.h"

#include <memory>

#include "common/dialog_shape.h"
#include "program/hotkey_keys.h"
#include "program/program_state.h"
#include "common/win32_handles.h"

namespace utilities {
namespace {

constexpr char kCoverTemplate[] = "LOCKDIALOG";
constexpr char kHint[] = "Double click left mouse button to restore desktop.";
constexpr int kHintX = 15;
constexpr int kHintAboveBottom = 25;
constexpr int kHideDesktopHotkeyId = orvanta::HotkeyIdOf(VK_F7);

// Set while the cover is open; only the main thread touches it.
bool g_coverOpen = false;

// The cover takes Shift+Ctrl+Alt+F7 from the main window while it is open,
// so the same keys that opened it close it.
void MoveHideDesktopHotkey(HWND from, HWND to) {
    UnregisterHotKey(from, kHideDesktopHotkeyId);
    RegisterHotKey(to, kHideDesktopHotkeyId, orvanta::kHotkeyModifiers, VK_F7);
}

bool IsHideDesktopHotkey(LPARAM keys) {
    return LOWORD(keys) == orvanta::kHotkeyModifiers && HIWORD(keys) == VK_F7;
}

struct DesktopCover {
    HWND mainWindow;
    int screenHeight = 0;

    // Every message counts as not handled, so the dialog manager does its
    // usual work; WM_COMMAND is not acted on, so Esc, Enter and Alt+F4 leave
    // the cover open.
    INT_PTR Handle(HWND cover, UINT message, WPARAM, LPARAM lParam) {
        switch (message) {
            case WM_INITDIALOG:
                OnInitDialog(cover);
                break;
            case WM_PAINT:
                OnPaint(cover);
                break;
            case WM_LBUTTONDBLCLK:
                Close(cover);
                break;
            case WM_HOTKEY:
                if (IsHideDesktopHotkey(lParam)) Close(cover);
                break;
            default:
                break;
        }
        return 0;
    }

    void OnInitDialog(HWND cover) {
        const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
        screenHeight = GetSystemMetrics(SM_CYSCREEN);
        MoveHideDesktopHotkey(mainWindow, cover);
        SetWindowPos(cover, HWND_TOPMOST, 0, 0, screenWidth, screenHeight, SWP_SHOWWINDOW);
        g_coverOpen = true;
    }

    void OnPaint(HWND cover) {
        PAINTSTRUCT paint;
        BeginPaint(cover, &paint);
        {
            const auto dc = win32::WindowDc::Whole(cover);
            PaintDesktop(dc.get());
            SetBkMode(dc.get(), TRANSPARENT);
            SetTextColor(dc.get(), orvanta::g_settings.DTColor);
            TextOutA(dc.get(), kHintX, screenHeight - kHintAboveBottom, kHint, sizeof kHint - 1);
        }
        EndPaint(cover, &paint);
    }

    void Close(HWND cover) {
        MoveHideDesktopHotkey(cover, mainWindow);
        g_coverOpen = false;
        DestroyWindow(cover);
    }
};

}  // namespace

void OpenDesktopCover(HWND mainWindow) {
    if (g_coverOpen) return;
    dialog::OpenModeless(kCoverTemplate, mainWindow,
                         std::make_unique<DesktopCover>(DesktopCover{mainWindow}));
}

}  // namespace utilities
