#include "utilities/window_arranging.h"

#include "common/win32_monitors.h"
#include "program/application_window.h"
#include "program/program_state.h"

namespace utilities {
namespace {

constexpr UINT_PTR kMaximizeAllTimer = 22;
constexpr UINT_PTR kCenterAllTimer = 66;
constexpr UINT kArrangePeriodMs = 100;

// The window arranged last, shared by both options, so each window is
// arranged once per visit to the foreground. No window has the first value.
HWND g_lastArranged = reinterpret_cast<HWND>(~UINT_PTR{0});

using ArrangeFunction = void (*)(HWND);

void MoveTo(HWND window, const placement::Rect& r) {
    MoveWindow(window, r.left, r.top, r.Width(), r.Height(), TRUE);
}

// Each window is arranged on its own monitor. Filling covers the work area
// from the monitor's corner, whatever the taskbar's side, without putting
// the window into the maximised state.
void FillWorkArea(HWND window) {
    MoveTo(window, placement::FilledWorkArea(placement::MonitorOfWindow(window)));
}

void CentreOnMonitor(HWND window) {
    MoveTo(window, placement::CentredWindow(placement::MonitorOfWindow(window)));
}

// A minimised or maximised window is left alone but stays a candidate, so
// it is arranged as soon as the user restores it.
void ArrangeForegroundWindow(ArrangeFunction arrange) {
    const HWND window = GetForegroundWindow();
    if (window == g_lastArranged) return;
    const auto exStyle = static_cast<uint32_t>(GetWindowLongA(window, GWL_EXSTYLE));
    const auto style = static_cast<uint32_t>(GetWindowLongA(window, GWL_STYLE));
    if (!orvanta::IsApplicationWindow(exStyle, style)) {
        g_lastArranged = nullptr;
        return;
    }
    if (IsIconic(window) || IsZoomed(window)) return;
    arrange(window);
    g_lastArranged = window;
}

void CALLBACK MaximizeAllTimer(HWND, UINT message, UINT_PTR, DWORD) {
    if (message == WM_TIMER) ArrangeForegroundWindow(FillWorkArea);
}

void CALLBACK CenterAllTimer(HWND, UINT message, UINT_PTR, DWORD) {
    if (message == WM_TIMER) ArrangeForegroundWindow(CentreOnMonitor);
}

struct ArrangingOption {
    UINT_PTR timer;
    TIMERPROC timerProc;
    uint32_t settings::Settings::*otherSetting;
    const char* refusal;  // shown while the other option is on
};

constexpr ArrangingOption kMaximizeAll = {
    kMaximizeAllTimer,
    MaximizeAllTimer,
    &settings::Settings::Center,
    "Center All Windows must be unchecked to use Maximize All Windows.",
};

constexpr ArrangingOption kCenterAll = {
    kCenterAllTimer,
    CenterAllTimer,
    &settings::Settings::Maximize,
    "Maximize All Windows must be unchecked to use Center All Windows.",
};

void StartTimer(HWND mainWindow, const ArrangingOption& option) {
    SetTimer(mainWindow, option.timer, kArrangePeriodMs, option.timerProc);
}

bool Switch(HWND mainWindow, const ArrangingOption& option, bool on) {
    if (orvanta::g_settings.*option.otherSetting == 1) {
        MessageBoxA(mainWindow, option.refusal, orvanta::kMainWindowClass,
                    MB_ICONINFORMATION | MB_SYSTEMMODAL);
        return false;
    }
    if (on) {
        StartTimer(mainWindow, option);
    } else {
        KillTimer(mainWindow, option.timer);
    }
    return true;
}

}  // namespace

void StartArrangingTimers(HWND mainWindow) {
    if (orvanta::g_settings.Maximize == 1) StartTimer(mainWindow, kMaximizeAll);
    if (orvanta::g_settings.Center == 1) StartTimer(mainWindow, kCenterAll);
}

void StopArrangingTimers(HWND mainWindow) {
    KillTimer(mainWindow, kMaximizeAllTimer);
    KillTimer(mainWindow, kCenterAllTimer);
}

bool SwitchMaximizeAll(HWND mainWindow, bool on) {
    return Switch(mainWindow, kMaximizeAll, on);
}

bool SwitchCenterAll(HWND mainWindow, bool on) {
    return Switch(mainWindow, kCenterAll, on);
}

}  // namespace utilities
