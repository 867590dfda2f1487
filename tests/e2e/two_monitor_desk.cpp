#include "two_monitor_desk.h"

#include <string>

#include "program_driver.h"

namespace desk {
namespace {

// Run with the test's DISPLAY: the desk's X server.
constexpr char kXrandr[] = "/usr/bin/xrandr";
// Generous: Wine follows a new layout within a second, but the suites run
// side by side on a busy machine, and a wait ends as soon as it can.
constexpr DWORD kLayoutTimeoutMs = 15000;
constexpr UINT kAnnounceTimeoutMs = 5000;

BOOL CALLBACK CollectMonitor(HMONITOR handle, HDC, LPRECT, LPARAM found) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(handle, &info)) {
        const bool primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
        reinterpret_cast<std::vector<Monitor>*>(found)->push_back(
            {handle, primary, info.rcMonitor, info.rcWork});
    }
    return TRUE;
}

Monitor FirstWhere(bool primary) {
    for (const Monitor& monitor : Monitors()) {
        if (monitor.primary == primary) return monitor;
    }
    return {};
}

bool RunXrandr(const std::string& arguments) {
    return driver::RunUnixProgram(kXrandr, arguments) == 0;
}

bool WaitForMonitorCount(int count) {
    return driver::WaitUntil([count] { return GetSystemMetrics(SM_CMONITORS) == count; },
                             kLayoutTimeoutMs);
}

}  // namespace

std::vector<Monitor> Monitors() {
    std::vector<Monitor> found;
    EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&found));
    return found;
}

Monitor PrimaryMonitor() {
    return FirstWhere(true);
}

Monitor SecondMonitor() {
    return FirstWhere(false);
}

RECT VirtualScreen() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
            top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

POINT CentreOf(const RECT& area) {
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

bool PutCursorAt(POINT point) {
    SetCursorPos(point.x, point.y);
    return driver::WaitUntil(
        [point] {
            POINT at;
            return GetCursorPos(&at) && at == point;
        },
        kLayoutTimeoutMs);
}

// The X screen shrinks to the primary, which then starts at X's 0,0 as it
// does at Windows' (driver::ClickAt counts on that).
bool SwitchSecondMonitorOff() {
    return RunXrandr("--output DUMMY1 --off") && RunXrandr("--fb 1280x1024") &&
           WaitForMonitorCount(1);
}

// The layout scripts/own-desktop --two-monitors makes.
bool SwitchSecondMonitorOn() {
    return RunXrandr(
               "--fb 3200x1080 --output DUMMY0 --mode 1280x1024 --pos 1920x0 --primary "
               "--output DUMMY1 --mode 1920x1080 --pos 0x0") &&
           WaitForMonitorCount(2);
}

bool AnnounceDisplayChange(HWND window) {
    const HDC screen = GetDC(nullptr);
    const int bitsPerPixel = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    const LPARAM size = MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    DWORD_PTR result;
    return SendMessageTimeoutW(window, WM_DISPLAYCHANGE, bitsPerPixel, size, SMTO_ABORTIFHUNG,
                               kAnnounceTimeoutMs, &result) != 0;
}

}  // namespace desk

void PrintTo(const RECT& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ") to (" << r.right << ", " << r.bottom << ")";
}

void PrintTo(const POINT& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}
