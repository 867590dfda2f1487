// The two-monitor desk, for the tests of what Orvanta does across monitors:
// the tests run there through orvanta_add_test's MONITORS 2, on an X
// server with two monitors (scripts/own-desktop --two-monitors) and in a
// prefix without Wine's virtual desktop, which always shows one. Here are
// its monitors as Windows sees them, the cursor put on one of them, and the
// second monitor switched off and on again while programs run.
#pragma once

#include <windows.h>

#include <ostream>
#include <vector>

namespace desk {

// Where the desk puts its monitors, in Windows' coordinates: the primary,
// 1280x1024, at 0,0 (Wine puts the primary there), the second, 1920x1080,
// on its left.
constexpr RECT kPrimaryArea = {0, 0, 1280, 1024};
constexpr RECT kSecondArea = {-1920, 0, 0, 1080};

// A monitor as Windows reports it (EnumDisplayMonitors, GetMonitorInfo).
struct Monitor {
    HMONITOR handle = nullptr;
    bool primary = false;
    RECT area = {};
    // With no window manager on the desk, the whole monitor.
    RECT workArea = {};
};

// The monitors Windows shows now.
std::vector<Monitor> Monitors();
// The primary monitor, and the first other one: a null handle and empty
// areas where Windows shows none.
Monitor PrimaryMonitor();
Monitor SecondMonitor();
// Every monitor's area together (SM_XVIRTUALSCREEN and its kin).
RECT VirtualScreen();

POINT CentreOf(const RECT& area);
// Puts the cursor at the point (SetCursorPos), where a program asking for it
// finds it: true once Windows reports it there.
bool PutCursorAt(POINT point);

// Switches the second monitor off, as when it is unplugged (the primary then
// fills the X screen alone), or back on in its place, through xrandr on the
// desk's X server; true once Windows counts the monitors there are then.
// Wine tells no program of such a change: see AnnounceDisplayChange.
bool SwitchSecondMonitorOff();
bool SwitchSecondMonitorOn();
// Sends the window the WM_DISPLAYCHANGE that Windows sends every top-level
// window when the monitors change (the bits per pixel and the primary's
// size); true once the window has handled it.
bool AnnounceDisplayChange(HWND window);

}  // namespace desk

// Rectangles and points as GoogleTest compares and prints them.
inline bool operator==(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}
inline bool operator==(const POINT& a, const POINT& b) {
    return a.x == b.x && a.y == b.y;
}
void PrintTo(const RECT& r, std::ostream* out);
void PrintTo(const POINT& p, std::ostream* out);
