// The real Orvanta.exe and Horalink.exe on the two-monitor desk, with the
// user working on the second monitor or on the primary: what opens opens
// there, the covers and the capture take in every monitor, and each window
// is arranged on its own monitor.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fresh_settings_test.h"
#include "picture_files.h"
#include "program/command_ids.h"
#include "program/main_window_messages.h"
#include "program_driver.h"
#include "settings_dialogs.h"
#include "two_monitor_desk.h"

namespace {

using driver::TestWindow;

constexpr DWORD kShowTimeoutMs = 15000;
// The capture's one-second wait, then the save dialog opening.
constexpr DWORD kCaptureTimeoutMs = 20000;
constexpr int kFileNameControl = 1148;
constexpr wchar_t kSaveTitle[] = L"Save captured screen as";
constexpr wchar_t kSaved[] = L"Screen capture file successfully created!";
constexpr wchar_t kCentreAllRefusal[] =
    L"Center All Windows must be unchecked to use Maximize All Windows.";

RECT WindowRect(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return r;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Centred as Windows centres a dialog and the program centres its own
// windows: the two differ in how they round a half pixel.
bool CentredIn(const RECT& inner, const RECT& area) {
    const long dx = (inner.left + inner.right) - (area.left + area.right);
    const long dy = (inner.top + inner.bottom) - (area.top + area.bottom);
    return Inside(inner, area) && dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2;
}

enum class Working { kOnSecond, kOnPrimary };

desk::Monitor MonitorOf(Working where) {
    return where == Working::kOnSecond ? desk::SecondMonitor() : desk::PrimaryMonitor();
}

std::string NameOf(const testing::TestParamInfo<Working>& info) {
    return info.param == Working::kOnSecond ? "UserOnSecond" : "UserOnPrimary";
}

// Moves a test window so that its top-left corner lies at this offset into
// the monitor.
void PutOn(const TestWindow& window, const desk::Monitor& monitor, POINT offset, SIZE size) {
    MoveWindow(window.Handle(), monitor.area.left + offset.x, monitor.area.top + offset.y, size.cx,
               size.cy, TRUE);
}

class OrvantaWhereTheUserWorks : public FreshSettingsTest,
                                 public testing::WithParamInterface<Working> {
  protected:
    // As a user working there: a window of theirs in front on that monitor,
    // the cursor over it.
    void WorkThere() {
        ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2) << "the two-monitor desk";
        monitor_ = MonitorOf(GetParam());
        PutOn(window_, monitor_, {200, 150}, {500, 400});
        window_.BringToFront();
        ASSERT_TRUE(desk::PutCursorAt(ClientCentre(window_.Handle())));
    }

    const RECT& WorkArea() const { return monitor_.workArea; }

    desk::Monitor monitor_;
    TestWindow window_{L"Where the user works"};
};

// Also once the main window was closed to the tray, which leaves it
// minimised as well as hidden.
TEST_P(OrvantaWhereTheUserWorks, DialogsOpenOnTheUsersMonitor) {
    const HWND main = StartOrvanta();
    WorkThere();
    const struct {
        WORD command;
        const char* caption;
        bool closedToTray;
    } dialogs[] = {
        {orvanta::kCmdFormatSettings, "Clock Format Settings", false},
        {orvanta::kCmdCalendar, "Popup Calendar", false},
        {orvanta::kCmdFormatSettings, "Clock Format Settings", true},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(std::string(d.caption) + (d.closedToTray ? ", closed to the tray" : ""));
        if (d.closedToTray) {
            SendMessageA(main, WM_CLOSE, 0, 0);
            ASSERT_TRUE(IsIconic(main));
        }
        const HWND dialog = e2e::OpenDialog(main, d.command, d.caption);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(CentredIn(WindowRect(dialog), WorkArea()))
            << testing::PrintToString(WindowRect(dialog));
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        ASSERT_TRUE(e2e::WaitUntilGone(dialog));
    }
}

// A box the program shows for a command is centred where the user works.
TEST_P(OrvantaWhereTheUserWorks, MessageBoxesOpenOnTheUsersMonitor) {
    driver::SetDword("Center", 1);
    const HWND main = StartOrvanta();
    WorkThere();
    PostMessageA(main, WM_COMMAND, orvanta::kCmdMaximizeAll, 0);
    HWND box = nullptr;
    ASSERT_TRUE(driver::WaitUntil(
        [&] { return (box = driver::FindMessageBox(orvanta().Id(), kCentreAllRefusal)) != nullptr; },
        kShowTimeoutMs));
    EXPECT_TRUE(CentredIn(WindowRect(box), WorkArea())) << testing::PrintToString(WindowRect(box));
    driver::AnswerOk(box);
}

// Shift+Ctrl+Alt+F12, pressed as a user presses it, centres the menu on the
// work area; Escape closes it.
TEST_P(OrvantaWhereTheUserWorks, HotkeyMenuOpensOnTheUsersMonitor) {
    StartOrvanta();
    WorkThere();
    ASSERT_TRUE(driver::WaitUntil([] { return driver::HotkeyTaken(VK_F12); }, kShowTimeoutMs));
    driver::PressHotkey(VK_F12);
    HWND menu = nullptr;
    ASSERT_TRUE(driver::WaitUntil(
        [&] {
            menu = FindWindowW(L"#32768", nullptr);
            return menu && IsWindowVisible(menu);
        },
        kShowTimeoutMs));
    const RECT r = WindowRect(menu);
    EXPECT_TRUE(Inside(r, WorkArea())) << testing::PrintToString(r);
    // Centred on a point 25 pixels left of and above the work area's middle.
    const POINT middle = desk::CentreOf(WorkArea());
    EXPECT_NEAR((r.left + r.right) / 2, middle.x - 25, 2) << testing::PrintToString(r);
    driver::PressKeys({VK_ESCAPE});
    EXPECT_TRUE(driver::WaitUntil([&] { return !IsWindowVisible(menu); }, kShowTimeoutMs));
}

// An alert fires where the user works at that moment.
TEST_P(OrvantaWhereTheUserWorks, PictureAlertOpensOnTheUsersMonitor) {
    const std::string bitmap = driver::TempPath("orvanta-two-monitor-alert.bmp");
    WriteBitmap(bitmap, 96, 64);
    driver::SetDword("Visual", 2);
    driver::SetDword("Audible", 0);
    driver::SetString("BName", bitmap);
    const HWND main = StartOrvanta();
    WorkThere();
    PostMessageA(main, orvanta::kAlertMessage, 0, 0);
    HWND picture = nullptr;
    ASSERT_TRUE(driver::WaitUntil(
        [&] {
            const std::vector<HWND> found = driver::ProcessDialogs(orvanta().Id(), L"Bitmap Alert");
            picture = found.empty() ? nullptr : found.front();
            return picture != nullptr;
        },
        kShowTimeoutMs));
    EXPECT_TRUE(CentredIn(WindowRect(picture), WorkArea())) << testing::PrintToString(WindowRect(picture));
    PostMessageA(picture, WM_CLOSE, 0, 0);
    driver::WaitUntil([&] { return !IsWindow(picture); }, kShowTimeoutMs);
    DeleteFileA(bitmap.c_str());
}

// The video device opens its own window; it is moved where the user works
// before the video plays.
TEST_P(OrvantaWhereTheUserWorks, VideoAlertOpensOnTheUsersMonitor) {
    char video[MAX_PATH];
    GetFullPathNameA("tests\\fixtures\\short.avi", MAX_PATH, video, nullptr);
    driver::SetDword("Visual", 3);
    driver::SetDword("Audible", 0);
    driver::SetString("AName", video);
    const HWND main = StartOrvanta();
    WorkThere();
    PostMessageA(main, orvanta::kAlertMessage, 0, 0);
    RECT shown = {};
    ASSERT_TRUE(driver::WaitUntil(
        [&] {
            const HWND window = driver::VideoAlertWindow();
            return window && GetWindowRect(window, &shown);
        },
        kShowTimeoutMs));
    EXPECT_TRUE(CentredIn(shown, WorkArea())) << testing::PrintToString(shown);
    EXPECT_TRUE(driver::WaitUntil([] { return driver::VideoAlertWindow() == nullptr; },
                                  kShowTimeoutMs));
}

// Horalink, started from the menu, has no owner to be centred on: it opens
// on the monitor under the cursor.
TEST_P(OrvantaWhereTheUserWorks, HoralinkOpensOnTheUsersMonitor) {
    const HWND main = StartOrvanta();
    WorkThere();
    PostMessageA(main, WM_COMMAND, orvanta::kCmdRunHoralink, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(driver::WaitUntil(
        [&] {
            dialog = FindWindowW(L"#32770", L"Orvanta Pro Horalink");
            return dialog && IsWindowVisible(dialog);
        },
        kShowTimeoutMs));
    EXPECT_TRUE(CentredIn(WindowRect(dialog), WorkArea())) << testing::PrintToString(WindowRect(dialog));
    DWORD horalink = 0;
    GetWindowThreadProcessId(dialog, &horalink);
    driver::Program running(horalink);  // ends it with the test
    PostMessageW(dialog, WM_CLOSE, 0, 0);
}

// The capture by hotkey runs on the main thread, so its save dialog opens
// where the user works; the picture holds the whole virtual screen, the
// monitor at negative x included, and black where no monitor shows.
TEST_P(OrvantaWhereTheUserWorks, CaptureHoldsEveryMonitor) {
    const GdiplusSession gdiplus;
    RegisterRedClass();
    TestWindow red(L"Red", WS_POPUP, kRedWindowClass);
    // Clear of the window where the user works.
    PutOn(red, desk::SecondMonitor(), {1200, 600}, {400, 300});
    red.BringToFront();
    const POINT redCentre = ClientCentre(red.Handle());
    const std::string path = driver::TempPath("orvanta-two-monitors.jpg");
    DeleteFileA(path.c_str());

    const HWND main = StartOrvanta();
    WorkThere();
    red.BringToFront();
    driver::PostHotkey(main, VK_F8);
    HWND dialog = nullptr;
    ASSERT_TRUE(driver::WaitUntil(
        [&] {
            const std::vector<HWND> found = driver::ProcessDialogs(orvanta().Id(), kSaveTitle);
            dialog = found.empty() ? nullptr : found.front();
            return dialog != nullptr;
        },
        kCaptureTimeoutMs));
    EXPECT_TRUE(Inside(WindowRect(dialog), monitor_.area)) << testing::PrintToString(WindowRect(dialog));
    SendMessageA(GetDlgItem(dialog, kFileNameControl), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(path.c_str()));
    SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    HWND box = nullptr;
    ASSERT_TRUE(driver::WaitUntil(
        [&] { return (box = driver::FindMessageBox(orvanta().Id(), kSaved)) != nullptr; },
        kCaptureTimeoutMs));
    EXPECT_TRUE(Inside(WindowRect(box), monitor_.area)) << testing::PrintToString(WindowRect(box));
    driver::AnswerOk(box);

    const RECT all = desk::VirtualScreen();
    const auto inPicture = [&](POINT p) { return POINT{p.x - all.left, p.y - all.top}; };
    // Below the primary, which is shorter than the second monitor.
    const POINT noMonitor = {desk::PrimaryMonitor().area.left + 100,
                             desk::PrimaryMonitor().area.bottom + 20};
    const std::optional<Picture> picture =
        ReadPicture(path, {inPicture(redCentre), inPicture(noMonitor)});
    ASSERT_TRUE(picture) << "no picture at " << path;
    EXPECT_TRUE(picture->isJpeg);
    EXPECT_EQ(picture->width, static_cast<UINT>(all.right - all.left));
    EXPECT_EQ(picture->height, static_cast<UINT>(all.bottom - all.top));
    EXPECT_TRUE(IsRed(picture->pixels[0])) << std::hex << "pixel 0x" << picture->pixels[0];
    EXPECT_TRUE(IsBlack(picture->pixels[1])) << std::hex << "pixel 0x" << picture->pixels[1];
    DeleteFileA(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(TwoMonitors, OrvantaWhereTheUserWorks,
                         testing::Values(Working::kOnSecond, Working::kOnPrimary), NameOf);

class OrvantaOnEveryMonitor : public FreshSettingsTest {
  protected:
    // The covers are the process's dialogs without a title.
    std::vector<HWND> Covers() { return driver::ProcessDialogs(orvanta().Id(), L""); }

    std::vector<RECT> CoverRects() {
        std::vector<RECT> rects;
        for (const HWND cover : Covers()) rects.push_back(WindowRect(cover));
        return rects;
    }

    bool CoversAre(const std::vector<RECT>& expected) {
        return driver::WaitUntil(
            [&] {
                std::vector<RECT> rects = CoverRects();
                if (rects.size() != expected.size()) return false;
                for (const RECT& r : expected) {
                    bool found = false;
                    for (const RECT& cover : rects) found = found || cover == r;
                    if (!found) return false;
                }
                return true;
            },
            kShowTimeoutMs);
    }
};

// One topmost cover per monitor, each its monitor's rectangle; a double
// click on any removes them all. While they show, a change of monitors
// makes them again for the monitors there are.
TEST_F(OrvantaOnEveryMonitor, CoversHideEveryMonitorAndFollowItsChanges) {
    const HWND main = StartOrvanta();
    const RECT primary = desk::PrimaryMonitor().area;
    const RECT second = desk::SecondMonitor().area;
    PostMessageA(main, WM_COMMAND, orvanta::kCmdHideDesktop, 0);
    ASSERT_TRUE(CoversAre({primary, second})) << testing::PrintToString(CoverRects());
    for (const HWND cover : Covers()) {
        EXPECT_TRUE(GetWindowLongA(cover, GWL_EXSTYLE) & WS_EX_TOPMOST);
    }
    PostMessageA(main, WM_COMMAND, orvanta::kCmdHideDesktop, 0);
    driver::PumpFor(1000);  // a second set would open within it
    EXPECT_EQ(Covers().size(), 2u) << "one set at a time";

    for (const HWND cover : Covers()) {
        if (WindowRect(cover) == second) {
            PostMessageA(cover, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(200, 200));
        }
    }
    ASSERT_TRUE(CoversAre({})) << testing::PrintToString(CoverRects());

    PostMessageA(main, WM_COMMAND, orvanta::kCmdHideDesktop, 0);
    ASSERT_TRUE(CoversAre({primary, second}));
    ASSERT_TRUE(desk::SwitchSecondMonitorOff());
    ASSERT_TRUE(desk::AnnounceDisplayChange(main));
    EXPECT_TRUE(CoversAre({primary})) << testing::PrintToString(CoverRects());
    ASSERT_TRUE(desk::SwitchSecondMonitorOn());
    ASSERT_TRUE(desk::AnnounceDisplayChange(main));
    EXPECT_TRUE(CoversAre({primary, second})) << testing::PrintToString(CoverRects());

    driver::PressHotkey(VK_F7);
    EXPECT_TRUE(CoversAre({})) << "the hotkey closes every cover";
}

// Maximise-all and centre-all arrange each window on the monitor that holds
// it, whichever monitor the user works on.
TEST_F(OrvantaOnEveryMonitor, WindowsAreArrangedOnTheirOwnMonitor) {
    const struct {
        WORD command;
        const char* setting;
        RECT onPrimary;
        RECT onSecond;
    } options[] = {
        {orvanta::kCmdMaximizeAll, "Maximize", desk::kPrimaryArea, desk::kSecondArea},
        {orvanta::kCmdCenterAll, "Center", {150, 80, 1130, 904}, {-1770, 80, -150, 960}},
    };
    for (const auto& option : options) {
        SCOPED_TRACE(option.setting);
        driver::DeleteSettingsKey();
        const HWND main = StartOrvanta();
        PostMessageA(main, WM_COMMAND, option.command, 0);
        ASSERT_TRUE(driver::WaitUntil(
            [&] { return driver::GetDword(option.setting) == 1u; }, kShowTimeoutMs));
        ASSERT_TRUE(desk::PutCursorAt(desk::CentreOf(desk::PrimaryMonitor().area)));
        for (const bool second : {true, false}) {
            TestWindow window(second ? L"On the second" : L"On the primary");
            PutOn(window, second ? desk::SecondMonitor() : desk::PrimaryMonitor(), {40, 30},
                  {300, 200});
            window.BringToFront();
            const RECT expected = second ? option.onSecond : option.onPrimary;
            EXPECT_TRUE(driver::WaitUntil([&] { return WindowRect(window.Handle()) == expected; },
                                          kShowTimeoutMs))
                << testing::PrintToString(WindowRect(window.Handle()));
        }
    }
}

}  // namespace
