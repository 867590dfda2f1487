// The real Orvanta.exe's desktop clock on the two-monitor desk: it shows
// on the primary until dropped on the other monitor, stays there across a
// restart, waits on the primary while its monitor is switched off and goes
// back when it returns; it shows while the desktop lies at its own
// monitor's centre.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fresh_settings_test.h"
#include "program_driver.h"
#include "settings_dialogs.h"
#include "two_monitor_desk.h"

namespace {

constexpr DWORD kShowsWithinMs = 15000;
constexpr int kBandHeight = 250;

RECT WindowRect(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return r;
}

// The band at that height on the monitor: its whole width, as there is no
// taskbar on the desk.
RECT BandOn(const RECT& monitor, int top) {
    return {monitor.left, monitor.top + top, monitor.right, monitor.top + top + kBandHeight};
}

std::string DeviceName(HMONITOR monitor) {
    MONITORINFOEXA info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoA(monitor, &info);
    return info.szDevice;
}

std::string StoredMonitor() {
    return e2e::StoredText("DTCmon").value_or("(none)");
}

// A drag as the system's move loop makes it: the loop starts, the window
// moves to where the mouse lets go, the loop ends. (A drag by the mouse
// itself loses the loop on a desk without a window manager.)
void DragTo(HWND clock, POINT corner) {
    SendMessageW(clock, WM_ENTERSIZEMOVE, 0, 0);
    SetWindowPos(clock, nullptr, corner.x, corner.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(clock, WM_EXITSIZEMOVE, 0, 0);
}

class DesktopClockOnTwoMonitors : public FreshSettingsTest {
  protected:
    void SetUp() override {
        FreshSettingsTest::SetUp();
        ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2) << "the two-monitor desk";
        primary_ = desk::PrimaryMonitor().area;
        second_ = desk::SecondMonitor().area;
    }

    HWND StartWithClock() {
        if (!StartOrvanta()) return nullptr;
        HWND clock = nullptr;
        driver::WaitUntil([&] { return (clock = Clock()) != nullptr; }, kShowsWithinMs);
        return clock;
    }

    HWND Clock() { return driver::DesktopClockWindow(orvanta().Id()); }

    bool BandIs(HWND clock, const RECT& expected) {
        return driver::WaitUntil([&] { return WindowRect(clock) == expected; }, kShowsWithinMs);
    }

    RECT primary_ = {};
    RECT second_ = {};
};

TEST_F(DesktopClockOnTwoMonitors, StaysOnTheMonitorItWasDroppedOn) {
    driver::SetDword("DTCpos", 100);
    HWND clock = StartWithClock();
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(BandIs(clock, BandOn(primary_, 100))) << "on the primary until dragged";

    // Dropped with its centre on the second monitor, it spans that monitor
    // at the height it was let go.
    DragTo(clock, {second_.left + 300, second_.top + 300});
    EXPECT_TRUE(BandIs(clock, BandOn(second_, 300)));
    const std::string secondName = DeviceName(desk::SecondMonitor().handle);
    EXPECT_EQ(StoredMonitor(), secondName);
    EXPECT_EQ(driver::GetDword("DTCpos"), 300u);

    clock = StartWithClock();
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(BandIs(clock, BandOn(second_, 300))) << "kept across a restart";

    // Its monitor switched off, it waits on the primary, and its monitor is
    // not forgotten: it goes back when the monitor returns.
    ASSERT_TRUE(desk::SwitchSecondMonitorOff());
    ASSERT_TRUE(desk::AnnounceDisplayChange(MainWindow()));
    EXPECT_TRUE(BandIs(clock, BandOn(primary_, 300))) << testing::PrintToString(WindowRect(clock));
    EXPECT_EQ(StoredMonitor(), secondName);
    ASSERT_TRUE(desk::SwitchSecondMonitorOn());
    ASSERT_TRUE(desk::AnnounceDisplayChange(MainWindow()));
    EXPECT_TRUE(BandIs(clock, BandOn(second_, 300))) << testing::PrintToString(WindowRect(clock));

    // Dropped back with its centre on the primary, it stays there.
    DragTo(clock, {primary_.left - 200, primary_.top + 150});
    EXPECT_TRUE(BandIs(clock, BandOn(primary_, 150)));
    EXPECT_EQ(StoredMonitor(), DeviceName(desk::PrimaryMonitor().handle));
}

// Whether the desktop shows is asked at the centre of the clock's own
// monitor: the icon view, standing for the desktop, lies on the second
// monitor only.
TEST_F(DesktopClockOnTwoMonitors, ShowsWhileTheDesktopLiesAtItsMonitorsCentre) {
    driver::SetDword("DTCpos", 100);
    HWND clock = StartWithClock();
    ASSERT_NE(clock, nullptr);
    driver::IconView iconView;
    SetWindowPos(iconView.Handle(), HWND_BOTTOM, second_.left, second_.top,
                 second_.right - second_.left, second_.bottom - second_.top, SWP_NOACTIVATE);
    driver::TestWindow onPrimary(L"Over the primary's centre");
    MoveWindow(onPrimary.Handle(), primary_.left + 100, primary_.top + 100, 1000, 800, TRUE);
    onPrimary.BringToFront();

    EXPECT_TRUE(driver::WaitUntil([&] { return !IsWindowVisible(clock); }, kShowsWithinMs))
        << "on the primary, where a window covers the centre";
    DragTo(clock, {second_.left, second_.top + 100});
    ASSERT_TRUE(BandIs(clock, BandOn(second_, 100)));
    iconView.SendToBottom();
    EXPECT_TRUE(driver::WaitUntil([&] { return IsWindowVisible(clock) != FALSE; }, kShowsWithinMs))
        << "on the second monitor, where the desktop shows";
}

}  // namespace
