#include "common/placement.h"

#include <algorithm>

namespace placement {
namespace {

constexpr long kWidthMargin = 300;
constexpr long kHeightMargin = 200;
constexpr long kRaise = 20;

bool Holds(const Rect& r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// How many pixels apart two spans of pixels [start, end) lie: 0 where they
// overlap, 1 where they touch.
long long Gap(long aStart, long aEnd, long bStart, long bEnd) {
    if (aEnd <= bStart) return static_cast<long long>(bStart) - aEnd + 1;
    if (bEnd <= aStart) return static_cast<long long>(aStart) - bEnd + 1;
    return 0;
}

// The square of the distance between the nearest pixels of the two.
long long DistanceSquared(const Rect& a, const Rect& b) {
    const long long across = Gap(a.left, a.right, b.left, b.right);
    const long long down = Gap(a.top, a.bottom, b.top, b.bottom);
    return across * across + down * down;
}

long long OverlapArea(const Rect& a, const Rect& b) {
    const long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

const Monitor* Nearest(const Desk& desk, const Rect& r) {
    const Monitor* nearest = nullptr;
    long long best = 0;
    for (const Monitor& m : desk) {
        const long long distance = DistanceSquared(m.monitor, r);
        if (!nearest || distance < best) {
            nearest = &m;
            best = distance;
        }
    }
    return nearest;
}

// Moves a start so that the object lies inside [areaStart, areaEnd) where it
// fits, else at the area's start.
long KeptInside(long start, long extent, long areaStart, long areaEnd) {
    return std::max(areaStart, std::min(start, areaEnd - extent));
}

long LessMargin(long extent, long margin) {
    return extent > margin ? extent - margin : extent;
}

}  // namespace

const Monitor* MonitorAt(const Desk& desk, Point point) {
    for (const Monitor& m : desk) {
        if (Holds(m.monitor, point)) return &m;
    }
    return Nearest(desk, Rect{point.x, point.y, point.x + 1, point.y + 1});
}

const Monitor* MonitorOf(const Desk& desk, const Rect& rect) {
    const Monitor* most = nullptr;
    long long mostArea = 0;
    for (const Monitor& m : desk) {
        const long long area = OverlapArea(m.monitor, rect);
        if (area > mostArea) {
            most = &m;
            mostArea = area;
        }
    }
    return most ? most : Nearest(desk, rect);
}

const Monitor* Primary(const Desk& desk) {
    for (const Monitor& m : desk) {
        if (m.primary) return &m;
    }
    return desk.empty() ? nullptr : &desk.front();
}

const Monitor* MonitorNamed(const Desk& desk, std::string_view name) {
    if (!name.empty()) {
        for (const Monitor& m : desk) {
            if (m.name == name) return &m;
        }
    }
    return Primary(desk);
}

Point Centre(const Rect& rect) {
    return {rect.left + rect.Width() / 2, rect.top + rect.Height() / 2};
}

long CentredStart(long areaStart, long areaExtent, long objectExtent) {
    // As unsigned numbers, as the program has always halved them: an extent
    // the system reports as negative is taken as a huge one, not a mirror.
    const auto half = [](long extent) { return static_cast<long>(static_cast<unsigned>(extent) / 2); };
    return areaStart + half(areaExtent) - half(objectExtent);
}

Point CentredInside(const Rect& area, long width, long height) {
    const long x = CentredStart(area.left, area.Width(), width);
    const long y = CentredStart(area.top, area.Height(), height);
    return {KeptInside(x, width, area.left, area.right), KeptInside(y, height, area.top, area.bottom)};
}

Rect FilledWorkArea(const Monitor& monitor) {
    return {monitor.monitor.left, monitor.monitor.top, monitor.work.right, monitor.work.bottom};
}

Rect CentredWindow(const Monitor& monitor) {
    const Rect& m = monitor.monitor;
    const long width = LessMargin(m.Width(), kWidthMargin);
    const long height = LessMargin(m.Height(), kHeightMargin);
    const long x = CentredStart(m.left, m.Width(), width);
    const long y = CentredStart(m.top, m.Height(), height) - kRaise;
    return {x, y, x + width, y + height};
}

}  // namespace placement
