/*
 * Lists the monitors through EnumDisplayMonitors into a Desk and answers which one the cursor or a
 * window is on. AddMonitor gets the Desk's address through the LPARAM and appends each monitor's
 * bounds, work area, primary flag and device name. CurrentDesk falls back to PrimaryScreen when
 * nothing was appended. Each query builds a fresh Desk, so it reflects the monitors at the moment
 * of the call.
 */
#include "common/win32_monitors.h"

namespace placement {
namespace {

BOOL CALLBACK AddMonitor(HMONITOR handle, HDC, LPRECT, LPARAM deskAddress) {
    MONITORINFOEXA info = {};
    info.cbSize = sizeof info;
    // A monitor whose information cannot be read is skipped, and returning TRUE keeps the
    // enumeration going for the rest.
    if (!GetMonitorInfoA(handle, &info)) return TRUE;
    // The device name is NUL-terminated within its array on every system
    // seen; the copy stops at the array's end all the same.
    const std::string name(info.szDevice, strnlen(info.szDevice, sizeof info.szDevice));
    reinterpret_cast<Desk*>(deskAddress)
        ->push_back({FromRECT(info.rcMonitor), FromRECT(info.rcWork),
                     (info.dwFlags & MONITORINFOF_PRIMARY) != 0, name});
    return TRUE;
}

Monitor PrimaryScreen() {
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return {{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
            FromRECT(work),
            true,
            {}};
}

}  // namespace

Rect FromRECT(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

Desk CurrentDesk() {
    Desk desk;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&desk));
    if (desk.empty()) desk.push_back(PrimaryScreen());
    return desk;
}

Monitor WorkingMonitor() {
    POINT cursor = {};
    GetCursorPos(&cursor);
    const Desk desk = CurrentDesk();
    return *MonitorAt(desk, {cursor.x, cursor.y});
}

Monitor MonitorOfWindow(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    const Desk desk = CurrentDesk();
    return *MonitorOf(desk, FromRECT(r));
}

void CentreOnWorkingMonitor(HWND window) {
    RECT r;
    if (!GetWindowRect(window, &r)) return;
    const Point corner = CentredInside(WorkingMonitor().work, r.right - r.left, r.bottom - r.top);
    // With SWP_NOSIZE the zero width and height are ignored, so the window keeps its size.
    SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace placement
