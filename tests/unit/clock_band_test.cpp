/*
 * Tests where the desktop clock band goes on a desk of monitors. BandAt spans a monitor from its
 * left edge to its work area's right edge, with a top counted from that monitor's top and a height
 * of 250 in these cases. FirstTop gives the first top as the work area's bottom relative to the
 * monitor: for kAbove that is -40 - (-1080) = 1040. DroppedAt turns a dropped band back into the
 * monitor under its centre and a top relative to that monitor.
 */
#include "desktopclock/clock_band.h"

#include <gtest/gtest.h>

#include <string>

#include "placement_text.h"

namespace {

using placement::Desk;
using placement::Monitor;
using placement::Rect;

// Builds a monitor from the whole rectangle, the work area, the primary flag and the device name,
// in that order.
Monitor Screen(const char* name, Rect whole, Rect work, bool primary = false) {
    return {whole, work, primary, name};
}

const Rect kPrimaryRect = {0, 0, 1280, 1024};
const Monitor kPrimary = Screen("\\\\.\\DISPLAY1", kPrimaryRect, kPrimaryRect, true);
const Monitor kLeft = Screen("\\\\.\\DISPLAY2", {-1920, 0, 0, 1080}, {-1920, 0, 0, 1080});
const Monitor kAbove = Screen("\\\\.\\DISPLAY2", {0, -1080, 1920, 0}, {0, -1080, 1920, -40});

TEST(ClockBand, SpansItsMonitorFromTheLeftEdgeToTheWorkAreasRight) {
    const struct {
        Monitor monitor;
        long top;
        Rect expected;
    } cases[] = {
        // One monitor: where the clock has always been.
        {kPrimary, 100, {0, 100, 1280, 350}},
        {Screen("", kPrimaryRect, {0, 0, 1280, 984}, true), 0, {0, 0, 1280, 250}},
        // A taskbar on the left leaves the band at the monitor's left edge;
        // one on the right ends it at the taskbar.
        {Screen("", kPrimaryRect, {60, 0, 1280, 1024}, true), 100, {0, 100, 1280, 350}},
        {Screen("", kPrimaryRect, {0, 0, 1220, 1024}, true), 100, {0, 100, 1220, 350}},
        // The top is measured from its own monitor's top.
        {kLeft, 100, {-1920, 100, 0, 350}},
        {kAbove, 100, {0, -980, 1920, -730}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(desktopclock::BandAt(c.monitor, c.top, 250)), Text(c.expected))
            << c.monitor.name << " top " << c.top;
    }
}

TEST(ClockBand, FirstShowsBelowItsMonitorsWorkArea) {
    EXPECT_EQ(desktopclock::FirstTop(kPrimary), 1024);
    EXPECT_EQ(desktopclock::FirstTop(Screen("", kPrimaryRect, {0, 0, 1280, 984}, true)), 984);
    EXPECT_EQ(desktopclock::FirstTop(kAbove), 1040);
}

// The band's centre picks the monitor. A centre exactly on the shared edge at x = 0 goes to the
// primary. The top is recounted from that monitor's top, so -500 on kAbove becomes -500 - (-1080)
// = 580. A band below every monitor falls to kLeft here and keeps 1200 as its top.
TEST(ClockBand, ADropKeepsTheMonitorOfTheBandsCentreAndTheTopOnIt) {
    const Desk leftDesk = {kPrimary, kLeft};
    const Desk aboveDesk = {kPrimary, kAbove};
    const struct {
        const char* what;
        Desk desk;
        Rect band;
        std::string monitor;
        long top;
    } cases[] = {
        {"on the primary", leftDesk, {0, 300, 1280, 550}, kPrimary.name, 300},
        {"mostly on the left monitor", leftDesk, {-1500, 200, 420, 450}, kLeft.name, 200},
        {"mostly on the primary", leftDesk, {-600, 200, 1320, 450}, kPrimary.name, 200},
        {"centre on the shared edge", leftDesk, {-640, 200, 640, 450}, kPrimary.name, 200},
        {"on the monitor above", aboveDesk, {0, -500, 1920, -250}, kAbove.name, 580},
        {"dropped below every monitor", leftDesk, {-1920, 1200, 0, 1450}, kLeft.name, 1200},
    };
    for (const auto& c : cases) {
        const desktopclock::Drop drop = desktopclock::DroppedAt(c.desk, c.band);
        EXPECT_EQ(drop.monitor, c.monitor) << c.what;
        EXPECT_EQ(drop.top, c.top) << c.what;
    }
}

}  // namespace
