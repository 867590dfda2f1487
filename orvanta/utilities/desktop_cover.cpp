#include "utilities/desktop_cover.h"

#include <memory>
#include <vector>

#include "common/dialog_shape.h"
#include "common/win32_handles.h"
#include "common/win32_monitors.h"
#include "program/hotkey_keys.h"
#include "program/program_state.h"

namespace utilities {
namespace {

constexpr char kCoverTemplate[] = "LOCKDIALOG";
constexpr char kHint[] = "Double click left mouse button to restore desktop.";
constexpr int kHintX = 15;
constexpr int kHintAboveBottom = 25;
constexpr int kHideDesktopHotkeyId = orvanta::HotkeyIdOf(VK_F7);

// One cover per monitor while they are open; only the main thread touches
// them.
std::vector<HWND> g_covers;
HWND g_hotkeyHolder;
HWND g_mainWindow;

// The first cover takes Shift+Ctrl+Alt+F7 from the main window as it opens,
// before the user can press the keys again, and holds them while the covers
// are open, so the same keys that opened them close them.
void MoveHideDesktopHotkey(HWND from, HWND to) {
    UnregisterHotKey(from, kHideDesktopHotkeyId);
    RegisterHotKey(to, kHideDesktopHotkeyId, orvanta::kHotkeyModifiers, VK_F7);
}

bool IsHideDesktopHotkey(LPARAM keys) {
    return LOWORD(keys) == orvanta::kHotkeyModifiers && HIWORD(keys) == VK_F7;
}

void TakeHotkey(HWND cover) {
    if (g_hotkeyHolder) return;
    MoveHideDesktopHotkey(g_mainWindow, cover);
    g_hotkeyHolder = cover;
}

void CloseCovers() {
    if (g_hotkeyHolder) MoveHideDesktopHotkey(g_hotkeyHolder, g_mainWindow);
    g_hotkeyHolder = nullptr;
    // Emptied first: a cover being destroyed must not find itself listed.
    const std::vector<HWND> covers = std::move(g_covers);
    g_covers.clear();
    for (const HWND cover : covers) DestroyWindow(cover);
}

struct DesktopCover {
    placement::Rect monitor;

    // Every message counts as not handled, so the dialog manager does its
    // usual work; WM_COMMAND is not acted on, so Esc, Enter and Alt+F4 leave
    // the covers open.
    INT_PTR Handle(HWND cover, UINT message, WPARAM, LPARAM lParam) {
        switch (message) {
            case WM_INITDIALOG:
                TakeHotkey(cover);
                SetWindowPos(cover, HWND_TOPMOST, monitor.left, monitor.top, monitor.Width(),
                             monitor.Height(), SWP_SHOWWINDOW);
                break;
            case WM_PAINT:
                OnPaint(cover);
                break;
            case WM_LBUTTONDBLCLK:
                CloseCovers();
                break;
            case WM_HOTKEY:
                if (IsHideDesktopHotkey(lParam)) CloseCovers();
                break;
            default:
                break;
        }
        return 0;
    }

    // The hint at the bottom of each cover, on every monitor.
    void OnPaint(HWND cover) const {
        PAINTSTRUCT paint;
        BeginPaint(cover, &paint);
        {
            const auto dc = win32::WindowDc::Whole(cover);
            PaintDesktop(dc.get());
            SetBkMode(dc.get(), TRANSPARENT);
            SetTextColor(dc.get(), orvanta::g_settings.DTColor);
            TextOutA(dc.get(), kHintX, monitor.Height() - kHintAboveBottom, kHint,
                     sizeof kHint - 1);
        }
        EndPaint(cover, &paint);
    }
};

void OpenCovers() {
    for (const placement::Monitor& m : placement::CurrentDesk()) {
        const HWND cover = dialog::OpenModeless(kCoverTemplate, g_mainWindow,
                                                std::make_unique<DesktopCover>(DesktopCover{m.monitor}));
        if (cover) g_covers.push_back(cover);
    }
}

}  // namespace

void OpenDesktopCover(HWND mainWindow) {
    if (!g_covers.empty()) return;
    g_mainWindow = mainWindow;
    OpenCovers();
}

void FitDesktopCoversToMonitors() {
    if (g_covers.empty()) return;
    CloseCovers();
    OpenCovers();
}

}  // namespace utilities
