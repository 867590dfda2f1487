// The two-monitor desk itself, which Orvanta's tests across monitors stand
// on: Windows sees both monitors where the desk puts them, a test points at
// either, and the second goes and comes back while programs run.
#include <windows.h>

#include <gtest/gtest.h>

#include "program_driver.h"
#include "two_monitor_desk.h"

namespace {

struct DeskMonitor {
    const char* name;
    desk::Monitor (*find)();
    RECT area;
};

const DeskMonitor kDeskMonitors[] = {
    {"primary", desk::PrimaryMonitor, desk::kPrimaryArea},
    {"second", desk::SecondMonitor, desk::kSecondArea},
};

constexpr RECT kBothMonitors = {-1920, 0, 1280, 1080};

POINT CursorPos() {
    POINT at = {};
    GetCursorPos(&at);
    return at;
}

void ExpectBothMonitorsInPlace() {
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    EXPECT_EQ(desk::Monitors().size(), 2u);
    for (const DeskMonitor& monitor : kDeskMonitors) {
        SCOPED_TRACE(monitor.name);
        EXPECT_EQ(monitor.find().area, monitor.area);
    }
    EXPECT_EQ(desk::VirtualScreen(), kBothMonitors);
}

TEST(TwoMonitorDesk, WindowsSeesBothMonitorsInPlace) {
    ExpectBothMonitorsInPlace();
}

// The two ways a test points at a monitor: the cursor put there, and a click
// made there by the X server, whose coordinates start elsewhere.
TEST(TwoMonitorDesk, APointOnEitherMonitorIsFoundThere) {
    for (const DeskMonitor& deskMonitor : kDeskMonitors) {
        SCOPED_TRACE(deskMonitor.name);
        const desk::Monitor monitor = deskMonitor.find();
        ASSERT_NE(monitor.handle, nullptr);

        ASSERT_TRUE(desk::PutCursorAt(desk::CentreOf(monitor.area)));
        EXPECT_EQ(MonitorFromPoint(CursorPos(), MONITOR_DEFAULTTONULL), monitor.handle);

        const POINT clicked = {monitor.area.left + 100, monitor.area.top + 100};
        driver::ClickAt(clicked);
        EXPECT_EQ(CursorPos(), clicked);
    }
}

TEST(TwoMonitorDesk, SecondMonitorGoesAndComesBack) {
    ASSERT_TRUE(desk::SwitchSecondMonitorOff());
    EXPECT_EQ(desk::Monitors().size(), 1u);
    EXPECT_EQ(desk::PrimaryMonitor().area, desk::kPrimaryArea);
    EXPECT_EQ(desk::VirtualScreen(), desk::kPrimaryArea);

    ASSERT_TRUE(desk::SwitchSecondMonitorOn());
    ExpectBothMonitorsInPlace();
}

}  // namespace
