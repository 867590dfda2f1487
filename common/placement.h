// Where windows go on a desk of one or more monitors: plain rectangles in,
// a rectangle out, so every rule can be tested without Windows. Windows'
// coordinates: the primary monitor's top-left corner is 0,0, and a monitor
// left of or above it lies at negative coordinates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace placement {

// Right and bottom are outside, as in a Windows RECT.
struct Rect {
    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;

    long Width() const { return right - left; }
    long Height() const { return bottom - top; }
};

struct Point {
    long x = 0;
    long y = 0;
};

struct Monitor {
    Rect monitor;      // the whole monitor
    Rect work;         // the monitor less the taskbar and docked bars
    bool primary = false;
    std::string name;  // the display's device name, "\\.\DISPLAY2"
};

// The monitors as Windows lists them.
using Desk = std::vector<Monitor>;

// The monitor holding the point, else the one nearest to it, as Windows'
// MonitorFromPoint with MONITOR_DEFAULTTONEAREST chooses: a point on the
// edge two monitors share belongs to the one whose left or top edge it is.
// Null only for an empty desk.
const Monitor* MonitorAt(const Desk& desk, Point point);
// The monitor holding most of the rectangle, else the one nearest to it, as
// MonitorFromRect (and so MonitorFromWindow) with MONITOR_DEFAULTTONEAREST.
const Monitor* MonitorOf(const Desk& desk, const Rect& rect);
// The primary monitor; the first listed where none says it is.
const Monitor* Primary(const Desk& desk);
// The monitor of that device name; the primary where the name is empty or
// names no monitor of the desk (one switched off or undocked).
const Monitor* MonitorNamed(const Desk& desk, std::string_view name);

// The rectangle's middle, each half truncated.
Point Centre(const Rect& rect);

// Where an object of the given extent starts so that it is centred in the
// area: each half truncated on its own, as the program always placed things
// on the screen.
long CentredStart(long areaStart, long areaExtent, long objectExtent);
// The same across and down, then moved wholly inside the area where it
// fits; an object larger than the area starts at its left or top edge, so
// its caption stays in reach.
Point CentredInside(const Rect& area, long width, long height);

// Maximize-all: from the monitor's top-left corner to the right and bottom
// edges of its work area, whatever side the taskbar is on.
Rect FilledWorkArea(const Monitor& monitor);
// Center-all: the monitor less 300 by 200 pixels, centred across and 20
// pixels above the middle. A monitor too small for that margin gives its
// whole extent, so the size is never negative.
Rect CentredWindow(const Monitor& monitor);

}  // namespace placement
