// The hidden main window: start-up, the 100 ms tick and the routing of
// commands, tray notifications, hotkeys and the program's own messages.
#include "core/main_window.h"

#include "alerts/alert_actions.h"
#include "alerts/alert_scheduler.h"
#include "alerts/minute_guard.h"
#include "alerts/speaking_clock.h"
#include "alerts/speaking_rules.h"
#include "caption/caption_font.h"
#include "caption/caption_painter.h"
#include "caption/clock_canvas.h"
#include "common/win32_monitors.h"
#include "core/commands.h"
#include "core/hotkeys.h"
#include "core/popup_menu.h"
#include "core/tray_icon.h"
#include "desktopclock/desktop_clock.h"
#include "program/command_ids.h"
#include "program/main_window_messages.h"
#include "program/program_state.h"
#include "utilities/desktop_cover.h"
#include "utilities/shutdown.h"
#include "utilities/window_arranging.h"

namespace orvanta {
namespace {

constexpr UINT_PTR kTickTimer = 11;
constexpr UINT kTickPeriodMs = 100;
constexpr int kMainWindowWidth = 200;
constexpr int kMainWindowHeight = 100;
// The extent the window is centred by: not its own, as it always was.
constexpr long kCentringWidth = 250;
constexpr long kCentringHeight = 200;

// The shell broadcasts this when it starts again, with an empty tray.
const UINT g_taskbarCreated = RegisterWindowMessageA("TaskbarCreated");

// Every dialog but the desktop clock's and the cover's is centred on its
// owner's monitor, and so are message boxes: the hidden owner goes where
// the user works before one can open.
void MoveToWorkingMonitor(HWND window) {
    const placement::Monitor working = placement::WorkingMonitor();
    const placement::Point corner =
        placement::CentredInside(working.work, kCentringWidth, kCentringHeight);
    if (!IsIconic(window)) {
        SetWindowPos(window, nullptr, corner.x, corner.y, kMainWindowWidth, kMainWindowHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // Closed to the tray, the window is minimised as well as hidden, and
    // Windows finds the monitor of a minimised window by its normal place,
    // which is kept in the primary's work area coordinates.
    WINDOWPLACEMENT place = {};
    place.length = sizeof place;
    GetWindowPlacement(window, &place);
    const placement::Monitor* primary = placement::Primary(placement::CurrentDesk());
    place.rcNormalPosition = {corner.x - primary->work.left, corner.y - primary->work.top,
                              corner.x - primary->work.left + kMainWindowWidth,
                              corner.y - primary->work.top + kMainWindowHeight};
    place.showCmd = SW_HIDE;
    SetWindowPlacement(window, &place);
}

void OnCreate(HWND window) {
    g_mainWindow = window;
    MoveToWorkingMonitor(window);
    settings::Read(g_settingsKey, g_settings, settings::kLoadAtStart);
    settings::Read(g_settingsKey, g_settings, settings::kDesktopClock);
    BuildMenus();
    SetInitialCheckMarks();
    g_language.Select(g_settings.Language);
    g_modulePathLength = GetModuleFileNameA(nullptr, g_modulePath, kModulePathSize);
    // The menu marks the voice already; the phrases are found by the path.
    if (alerts::SpeaksWithVoice(g_settings.SpeakT)) alerts::StartSpeakingTimer(window);
    RegisterHotkeys(window);
    SetTimer(window, kTickTimer, kTickPeriodMs, nullptr);
    utilities::StartArrangingTimers(window);
    caption::RefreshCaptionFont();
    if (g_settings.DTCflag == 1) desktopclock::ShowDesktopClock(window);
    // Hides the window and puts the program in the tray.
    SendMessageA(window, WM_SIZE, SIZE_MINIMIZED, 0);
}

void OnDestroy(HWND window) {
    KillTimer(window, kTickTimer);
    caption::RemoveStamps();
    desktopclock::RemoveDesktopClock();
    utilities::StopArrangingTimers(window);
    UnregisterHotkeys(window);
    DestroyMenus();
    PostQuitMessage(0);
}

void OnMinimized(HWND window) {
    ShowWindow(window, SW_HIDE);
    AddTrayIcon(window);
}

// Every WM_TIMER that reaches the window is a tick: the other timers have
// procedures of their own.
void OnTick(HWND window) {
    if (g_clockText.BuildClockString(g_settings.Layout)) {
        alerts::ClearMinuteGuards();
        FollowTheDate(window, g_clockText.Snapshot());
    }
    alerts::RunTickTests(window);
    caption::PaintCaption(window);
}

void OnPaint(HWND window) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate(window);
            return 0;
        case WM_DESTROY:
            OnDestroy(window);
            return 0;
        case WM_SIZE:
            if (wParam == SIZE_MINIMIZED) OnMinimized(window);
            return 0;
        case WM_PAINT:
            OnPaint(window);
            return 0;
        // Closing only sends the program back to the tray.
        case WM_CLOSE:
            ShowWindow(window, SW_SHOWMINIMIZED);
            return 0;
        case WM_SETTINGCHANGE:
            caption::RefreshNonClientMetrics();
            caption::RefreshCaptionMetrics();
            RefreshTrayIcon(window);
            return 0;
        case WM_SYSCOLORCHANGE:
            caption::RefreshCaptionColors();
            return 0;
        case WM_DISPLAYCHANGE:
            caption::DropClockCanvas();
            utilities::FitDesktopCoversToMonitors();
            desktopclock::FollowDisplayChange();
            RefreshTrayIcon(window);
            return 0;
        // A drive was added or removed: the drive letters' types are asked again.
        case WM_DEVICECHANGE:
            g_systemFigures.ForgetDriveTypes();
            return TRUE;
        case WM_COMMAND:
            if (lParam != 0) return 0;
            MoveToWorkingMonitor(window);
            DispatchCommand(window, LOWORD(wParam));
            return 0;
        case WM_TIMER:
            OnTick(window);
            return 0;
        case WM_HOTKEY:
            MoveToWorkingMonitor(window);
            OnHotkey(window, lParam);
            return 0;
        case kTrayMessage:
            // A double click may ask a question; the mouse's moves do not.
            if (lParam == WM_LBUTTONDBLCLK) MoveToWorkingMonitor(window);
            OnTrayNotification(window, wParam, lParam);
            return 0;
        // Alerts that fire by time open where the user works when they fire.
        case kAlertMessage:
            MoveToWorkingMonitor(window);
            alerts::OnAlertMessage(window);
            return 0;
        // The system names the modal dialog this window owns whenever its loop idles.
        case WM_ENTERIDLE:
            if (wParam == MSGF_DIALOGBOX) OnModalDialogIdle(reinterpret_cast<HWND>(lParam));
            return 0;
        case kDialogClosedMessage:
            OnDialogClosed(static_cast<WORD>(wParam));
            return 0;
        case kMenuCheckMessage:
            SetChecked(static_cast<UINT>(wParam), lParam != 0);
            return 0;
        case kLanguageChangedMessage:
            RefreshTrayTip(window);
            return 0;
        case kShutdownMessage:
            utilities::AskWindowsToShutDown();
            return 0;
        // The session ends: the program ends as "Exit Orvanta Pro" ends it,
        // giving other programs' titles back.
        case WM_ENDSESSION:
            if (wParam) DispatchCommand(window, kCmdExit);
            return 0;
        default:
            if (message == g_taskbarCreated) {
                AddTrayIcon(window);
                return 0;
            }
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace orvanta
