// "Popup Calendar" in the real Orvanta.exe, and the one guard that the
// calendar, the colour and the disallow dialogs share.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program/main_window_messages.h"
#include "program_driver.h"
#include "resources/resource.h"
#include "settings_dialogs.h"

namespace {

constexpr char kCaption[] = "Popup Calendar";
constexpr DWORD kNothingHappensMs = 1000;
constexpr UINT kHotkeyModifiers = MOD_ALT | MOD_CONTROL | MOD_SHIFT;

class PopupCalendar : public FreshSettingsTest {};

// The calendar is large enough for several of the smallest calendars the
// control can draw, and it shows no circle around today.
TEST_F(PopupCalendar, ShowsSeveralMonths) {
    driver::Orvanta orvanta;
    const HWND dialog = e2e::OpenDialog(orvanta.MainWindow(), orvanta::kCmdCalendar, kCaption);
    ASSERT_NE(dialog, nullptr);
    const HWND calendar = GetDlgItem(dialog, IDC_CALENDAR_MONTHS);
    ASSERT_EQ(driver::ClassName(calendar), L"SysMonthCal32");
    EXPECT_TRUE(GetWindowLongA(calendar, GWL_STYLE) & MCS_NOTODAYCIRCLE);

    e2e::RemoteMemory minimum(orvanta.Process(), sizeof(RECT));
    ASSERT_TRUE(SendMessageA(calendar, MCM_GETMINREQRECT, 0, minimum.Address()));
    const RECT oneMonth = minimum.Read<RECT>();
    RECT shown;
    GetClientRect(calendar, &shown);
    ASSERT_GT(oneMonth.right, 0);
    ASSERT_GT(oneMonth.bottom, 0);
    const int across = shown.right / oneMonth.right;
    const int down = shown.bottom / oneMonth.bottom;
    EXPECT_GT(across * down, 1) << across << " by " << down << " months";

    EXPECT_TRUE(e2e::CloseWith(dialog, IDC_CALENDAR_CLOSE));
}

// While one of these dialogs is open the others' commands are dropped; once
// it has closed they open. The disallow list is modal and holds the guard
// while it runs.
TEST_F(PopupCalendar, OneGuardedDialogAtATime) {
    const struct {
        WORD command;
        const char* caption;
        int closeButton;
    } kColor = {orvanta::kCmdColorSettings, "Clock Color Settings", IDC_COLOR_CLOSE},
      kDisallow = {orvanta::kCmdDisallowSettings, "Clock Disallow Settings", IDC_DISALLOW_CANCEL},
      kCalendar = {orvanta::kCmdCalendar, kCaption, IDC_CALENDAR_CLOSE};
    const struct {
        decltype(kColor) open;
        decltype(kColor) dropped;
    } cases[] = {{kColor, kCalendar}, {kDisallow, kCalendar}, {kCalendar, kDisallow}};
    driver::Orvanta orvanta;
    const HWND main = orvanta.MainWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.open.caption) + " open, " + c.dropped.caption + " asked for");
        const HWND open = e2e::OpenDialog(main, c.open.command, c.open.caption);
        ASSERT_NE(open, nullptr);
        PostMessageA(main, WM_COMMAND, c.dropped.command, 0);
        driver::PumpFor(kNothingHappensMs);
        EXPECT_TRUE(e2e::OrvantaDialogs(c.dropped.caption).empty());

        ASSERT_TRUE(e2e::CloseWith(open, c.open.closeButton));
        const HWND later = e2e::OpenDialog(main, c.dropped.command, c.dropped.caption);
        ASSERT_NE(later, nullptr) << "the guard is free again";
        ASSERT_TRUE(e2e::CloseWith(later, c.dropped.closeButton));
    }
}

// A double click on the tray icon sends the command of the chosen action.
TEST_F(PopupCalendar, TrayDoubleClickActionsOpenTheirDialogs) {
    const struct {
        DWORD action;
        const char* caption;
    } cases[] = {{1, kCaption}, {3, "Clock Color Settings"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        driver::SetDword("QCtype", c.action);
        driver::Orvanta orvanta;
        PostMessageA(orvanta.MainWindow(), orvanta::kTrayMessage, 0, WM_LBUTTONDBLCLK);
        EXPECT_TRUE(driver::WaitUntil([&] { return e2e::OrvantaDialogs(c.caption).size() == 1; },
                                      e2e::kDialogTimeoutMs));
        ASSERT_TRUE(orvanta.Exit());
    }
}

TEST_F(PopupCalendar, ShiftCtrlAltF11OpensIt) {
    driver::Orvanta orvanta;
    ASSERT_TRUE(
        driver::WaitUntil([] { return driver::HotkeyTaken(VK_F11); }, e2e::kDialogTimeoutMs));
    driver::PressHotkey(VK_F11);
    EXPECT_TRUE(driver::WaitUntil([] { return e2e::OrvantaDialogs(kCaption).size() == 1; },
                                  e2e::kDialogTimeoutMs));
}

}  // namespace
