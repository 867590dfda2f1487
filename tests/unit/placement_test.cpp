#include "common/placement.h"

#include <gtest/gtest.h>

#include <string>

#include "placement_text.h"

namespace {

using placement::Desk;
using placement::Monitor;
using placement::Point;
using placement::Rect;

Monitor Screen(const char* name, Rect whole, bool primary = false) {
    return {whole, whole, primary, name};
}

Monitor WithWork(Monitor m, Rect work) {
    m.work = work;
    return m;
}

// The primary at 0,0 and a second monitor beside, above or left of it.
const Monitor kPrimary = Screen("\\\\.\\DISPLAY1", {0, 0, 1280, 1024}, true);
const Monitor kLeft = Screen("\\\\.\\DISPLAY2", {-1920, 0, 0, 1080});
const Monitor kRight = Screen("\\\\.\\DISPLAY2", {1280, 0, 3200, 1080});
const Monitor kAbove = Screen("\\\\.\\DISPLAY2", {0, -1080, 1920, 0});
const Monitor kUpperLeft = Screen("\\\\.\\DISPLAY2", {-1920, -1080, 0, 0});

std::string NameAt(const Desk& desk, Point p) {
    const Monitor* m = placement::MonitorAt(desk, p);
    return m ? m->name : "none";
}

TEST(Placement, MonitorAtAPointIsTheOneHoldingItElseTheNearest) {
    const struct {
        Desk desk;
        Point point;
        const Monitor& expected;
    } cases[] = {
        {{kPrimary, kLeft}, {640, 512}, kPrimary},
        {{kPrimary, kLeft}, {-960, 540}, kLeft},
        // The shared edge belongs to the monitor whose left or top edge it is.
        {{kPrimary, kLeft}, {0, 500}, kPrimary},
        {{kPrimary, kLeft}, {-1, 500}, kLeft},
        {{kPrimary, kRight}, {1280, 500}, kRight},
        {{kPrimary, kRight}, {1279, 500}, kPrimary},
        {{kPrimary, kAbove}, {100, 0}, kPrimary},
        {{kPrimary, kAbove}, {100, -1}, kAbove},
        {{kPrimary, kUpperLeft}, {-1, -1}, kUpperLeft},
        {{kPrimary, kUpperLeft}, {0, 0}, kPrimary},
        // Below the shorter primary: the nearest one.
        {{kPrimary, kLeft}, {100, 1050}, kPrimary},
        {{kPrimary, kLeft}, {5, 1070}, kLeft},
        {{kPrimary, kRight}, {1300, 1050}, kRight},
        // Far outside every monitor.
        {{kPrimary, kLeft}, {-5000, 300}, kLeft},
        {{kPrimary, kLeft}, {9000, 9000}, kPrimary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c.point));
        EXPECT_EQ(NameAt(c.desk, c.point), c.expected.name);
        EXPECT_EQ(placement::MonitorAt(c.desk, c.point)->monitor.left, c.expected.monitor.left);
    }
    EXPECT_EQ(placement::MonitorAt({}, {0, 0}), nullptr);
}

TEST(Placement, MonitorOfAWindowHoldsMostOfItElseIsTheNearest) {
    const Desk desk = {kPrimary, kLeft};
    const struct {
        Rect window;
        long expectedLeft;
    } cases[] = {
        {{100, 100, 500, 400}, 0},
        {{-800, 100, -300, 400}, -1920},
        {{-300, 100, 200, 400}, -1920},  // more on the left one
        {{-200, 100, 300, 400}, 0},
        // Larger than either monitor.
        {{-1920, 0, 1280, 1080}, -1920},
        {{-100, -50, 1400, 1100}, 0},
        // On no monitor at all.
        {{-3000, 100, -2500, 400}, -1920},
        {{2000, 2000, 2100, 2100}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c.window));
        EXPECT_EQ(placement::MonitorOf(desk, c.window)->monitor.left, c.expectedLeft);
    }
}

TEST(Placement, AMonitorByNameFallsBackToThePrimary) {
    const Desk both = {kLeft, kPrimary};
    const Desk primaryOnly = {kPrimary};  // the second removed
    const Desk noneMarked = {Screen("A", {0, 0, 800, 600}), Screen("B", {800, 0, 1600, 600})};
    const struct {
        const Desk& desk;
        std::string name;
        std::string expected;
    } cases[] = {
        {both, "\\\\.\\DISPLAY2", "\\\\.\\DISPLAY2"},
        {both, "\\\\.\\DISPLAY1", "\\\\.\\DISPLAY1"},
        {both, "", "\\\\.\\DISPLAY1"},
        {primaryOnly, "\\\\.\\DISPLAY2", "\\\\.\\DISPLAY1"},
        {both, "\\\\.\\display2", "\\\\.\\DISPLAY1"},
        {noneMarked, "", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placement::MonitorNamed(c.desk, c.name)->name, c.expected);
    }
    EXPECT_EQ(placement::MonitorNamed({}, "A"), nullptr);
}

// Halves truncated on their own, as the program always placed things; then
// kept inside the area, a too large object at the area's corner.
TEST(Placement, CentredInsideAnArea) {
    const struct {
        Rect area;
        long width, height;
        Point expected;
    } cases[] = {
        {{0, 0, 1024, 768}, 559, 500, {512 - 279, 384 - 250}},
        {{0, 0, 1280, 1024}, 50, 50, {615, 487}},
        {{-1920, 0, 0, 1080}, 50, 50, {-985, 515}},
        {{-1920, -1080, 0, 0}, 400, 300, {-1160, -690}},
        // A taskbar at the bottom, left or top of the second monitor.
        {{-1920, 0, 0, 1040}, 400, 300, {-1160, 370}},
        {{-1860, 0, 0, 1080}, 400, 300, {-1130, 390}},
        {{-1920, 40, 0, 1080}, 400, 300, {-1160, 410}},
        // Larger than the work area: its top-left corner, caption in reach.
        {{0, 0, 1280, 984}, 1600, 1200, {0, 0}},
        {{-1920, 40, 0, 1080}, 2000, 600, {-1920, 260}},
        {{0, 30, 1280, 1024}, 300, 1100, {490, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c.area) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        const Point p = placement::CentredInside(c.area, c.width, c.height);
        EXPECT_EQ(Text(p), Text(c.expected));
    }
}

// Maximize-all reaches from the monitor's corner to its work area's far
// edges; center-all takes the monitor less 300 by 200, 20 pixels above the
// middle.
TEST(Placement, ArrangedOnTheWindowsOwnMonitor) {
    const struct {
        Monitor monitor;
        Rect filled;
        Rect centred;
    } cases[] = {
        {kPrimary, {0, 0, 1280, 1024}, {150, 80, 1130, 904}},
        {WithWork(kPrimary, {0, 0, 1280, 984}), {0, 0, 1280, 984}, {150, 80, 1130, 904}},
        {WithWork(kPrimary, {60, 0, 1280, 1024}), {0, 0, 1280, 1024}, {150, 80, 1130, 904}},
        {WithWork(kPrimary, {0, 40, 1280, 1024}), {0, 0, 1280, 1024}, {150, 80, 1130, 904}},
        {kLeft, {-1920, 0, 0, 1080}, {-1770, 80, -150, 960}},
        {WithWork(kLeft, {-1920, 0, 0, 1040}), {-1920, 0, 0, 1040}, {-1770, 80, -150, 960}},
        {kRight, {1280, 0, 3200, 1080}, {1430, 80, 3050, 960}},
        {kAbove, {0, -1080, 1920, 0}, {150, -1000, 1770, -120}},
        {kUpperLeft, {-1920, -1080, 0, 0}, {-1770, -1000, -150, -120}},
        // Odd extents: each half truncated on its own.
        {Screen("odd", {0, 0, 1025, 769}), {0, 0, 1025, 769}, {150, 80, 875, 649}},
        // Too small for the margin: the whole extent, never a negative size.
        {Screen("small", {0, 0, 300, 200}), {0, 0, 300, 200}, {0, -20, 300, 180}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c.monitor.monitor) + " work " + Text(c.monitor.work));
        EXPECT_EQ(Text(placement::FilledWorkArea(c.monitor)), Text(c.filled));
        EXPECT_EQ(Text(placement::CentredWindow(c.monitor)), Text(c.centred));
    }
}

}  // namespace
