// The tray icon, its popup menu, the commands and the global hotkeys of the
// real Orvanta.exe.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <string>
#include <vector>

#include "clocktext/languages.h"
#include "core/tray_tip.h"
#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "settings_dialogs.h"
#include "program/main_window_messages.h"
#include "program_driver.h"
#include "resources/resource.h"

namespace {

using driver::TestWindow;
using orvanta::kTrayMessage;

constexpr DWORD kShowTimeoutMs = 10000;
// Dozens of ticks: what has not happened by then does not.
constexpr DWORD kNothingHappensMs = 1000;
const std::wstring kMessageBoxCaption = driver::Widen(names::kOrvantaWindow);

HWND VisiblePopupMenu() {
    for (HWND menu = FindWindowExA(nullptr, nullptr, "#32768", nullptr); menu;
         menu = FindWindowExA(nullptr, menu, "#32768", nullptr)) {
        if (IsWindowVisible(menu)) return menu;
    }
    return nullptr;
}

void CloseMenuWithEscape(HWND menu) {
    PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageA(menu, WM_KEYUP, VK_ESCAPE, 0);
}

// Asks the shell about the icon without changing it: only an existing icon
// can be modified.
bool TrayIconExists(HWND mainWindow) {
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof data;
    data.hWnd = mainWindow;
    data.uID = 0;
    return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PostMessageA(window, message, wParam, lParam);
}

std::vector<HWND> Sorted(std::vector<HWND> windows) {
    std::sort(windows.begin(), windows.end());
    return windows;
}

class OrvantaTray : public FreshSettingsTest {};

// The text of a tip the shell shows now, from any program; empty while none
// shows.
std::wstring ShownTip() {
    for (HWND tip = FindWindowExW(nullptr, nullptr, L"tooltips_class32", nullptr); tip;
         tip = FindWindowExW(nullptr, tip, L"tooltips_class32", nullptr)) {
        if (!IsWindowVisible(tip)) continue;
        const std::wstring text = driver::WindowText(tip);
        if (!text.empty()) return text;
    }
    return {};
}

// The tip for a day, as the clock's language writes it.
std::wstring TipOf(const SYSTEMTIME& day, uint32_t languageId) {
    clocktext::CurrentLanguage language;
    language.Select(languageId);
    const clocktext::LocalTime date{day.wYear, day.wMonth, day.wDayOfWeek, day.wDay, 0, 0, 0, 0};
    const std::string tip = orvanta::TrayTipText(language, date, names::kOrvantaWindow);
    wchar_t wide[128] = {};
    MultiByteToWideChar(language.CodePage(), 0, tip.c_str(), -1, wide, 128);
    return wide;
}

std::wstring TipOfToday(uint32_t languageId) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return TipOf(now, languageId);
}

constexpr LONGLONG kTicksPerSecond = 10000000;

// The time `seconds` from now in a zone `offset` seconds ahead of UTC.
SYSTEMTIME TimeInZone(LONGLONG offset, LONGLONG seconds = 0) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks = {{now.dwLowDateTime, now.dwHighDateTime}};
    ticks.QuadPart += (offset + seconds) * kTicksPerSecond;
    const FILETIME shifted = {ticks.LowPart, ticks.HighPart};
    SYSTEMTIME local;
    FileTimeToSystemTime(&shifted, &local);
    return local;
}

// A POSIX zone, which Wine takes from TZ, whose local time is now the
// second `secondOfDay`; and its offset from UTC.
std::pair<std::string, LONGLONG> ZoneAt(LONGLONG secondOfDay) {
    const SYSTEMTIME utc = TimeInZone(0);
    const LONGLONG now = utc.wHour * 3600 + utc.wMinute * 60 + utc.wSecond;
    const LONGLONG offset = ((secondOfDay - now) % 86400 + 86400) % 86400;
    char zone[32];
    std::snprintf(zone, sizeof zone, "XYZ-%lld:%02lld:%02lld", offset / 3600, offset / 60 % 60,
                  offset % 60);
    return {zone, offset};
}

// Nothing that a menu item does happens: no dialog or other window opens,
// the clipboard is not written, no setting is stored and the program runs on.
TEST_F(OrvantaTray, RightClickShowsTheMenuAndEscapeChoosesNothing) {
    const HWND main = StartOrvanta();
    ASSERT_TRUE(driver::WaitUntil([&] { return TrayIconExists(main); }, kShowTimeoutMs));
    const std::vector<HWND> windowsBefore = Sorted(driver::ProcessWindows(orvanta().Id()));
    const DWORD clipboardBefore = GetClipboardSequenceNumber();

    // Another icon's id: a menu would open within the time.
    Post(main, kTrayMessage, 1, WM_RBUTTONUP);
    driver::PumpFor(kNothingHappensMs);
    EXPECT_EQ(VisiblePopupMenu(), nullptr);

    Post(main, kTrayMessage, 0, WM_RBUTTONUP);
    ASSERT_TRUE(driver::WaitUntil([] { return VisiblePopupMenu() != nullptr; }, kShowTimeoutMs));
    CloseMenuWithEscape(VisiblePopupMenu());
    EXPECT_TRUE(driver::WaitUntil([] { return VisiblePopupMenu() == nullptr; }, kShowTimeoutMs));
    driver::PumpFor(kNothingHappensMs);  // a chosen command would show within it
    EXPECT_FALSE(orvanta().HasExited());
    EXPECT_EQ(Sorted(driver::ProcessWindows(orvanta().Id())), windowsBefore) << "no window opened";
    EXPECT_EQ(GetClipboardSequenceNumber(), clipboardBefore) << "the clipboard was not written";
    EXPECT_EQ(driver::GetDword("VistaAero"), std::nullopt) << "no command stored a setting";
}

// The switch reads its check mark: alternating stored values show that the
// mark flips with the setting. The next ticks use the new mode.
TEST_F(OrvantaTray, GlassModeCommandSwitchesTheModeAndStoresIt) {
    TestWindow window(L"Mode");
    window.BringToFront();
    const HWND main = StartOrvanta();
    ASSERT_TRUE(driver::WaitUntil(
        [&] { return window.Title().find(L"     ~") != std::wstring::npos; }, kShowTimeoutMs));

    Post(main, WM_COMMAND, orvanta::kCmdGlassMode, 0);
    ASSERT_TRUE(
        driver::WaitUntil([] { return driver::GetDword("VistaAero") == 0u; }, kShowTimeoutMs));
    EXPECT_TRUE(driver::WaitUntil([&] { return window.Title() == L"Mode"; }, kShowTimeoutMs))
        << "caption drawing removes the stamp";

    Post(main, WM_COMMAND, orvanta::kCmdGlassMode, 0);
    ASSERT_TRUE(
        driver::WaitUntil([] { return driver::GetDword("VistaAero") == 1u; }, kShowTimeoutMs));
    EXPECT_TRUE(
        driver::WaitUntil([&] { return window.Title().find(L"Mode     ~") == 0; }, kShowTimeoutMs))
        << "glass mode stamps again";
}

// Action 0 does nothing; action 7 asks first, and No does nothing.
TEST_F(OrvantaTray, DoubleClickRunsTheChosenAction) {
    driver::SetDword("QCtype", 7);
    Post(StartOrvanta(), kTrayMessage, 0, WM_LBUTTONDBLCLK);
    HWND question = nullptr;
    ASSERT_TRUE(driver::WaitUntil(
        [&] {
            const std::vector<HWND> open =
                driver::ProcessDialogs(orvanta().Id(), kMessageBoxCaption.c_str());
            question = open.empty() ? nullptr : open.front();
            return question != nullptr;
        },
        kShowTimeoutMs));
    PostMessageA(question, WM_COMMAND, IDNO, 0);
    EXPECT_TRUE(driver::WaitUntil([&] { return !IsWindow(question); }, kShowTimeoutMs));
    driver::PumpFor(kNothingHappensMs);  // an exit would come within it
    EXPECT_FALSE(orvanta().HasExited());
    ASSERT_TRUE(orvanta().Exit());

    driver::SetDword("QCtype", 0);
    Post(StartOrvanta(), kTrayMessage, 0, WM_LBUTTONDBLCLK);
    driver::PumpFor(kNothingHappensMs);  // a window would open within it
    EXPECT_EQ(driver::ProcessWindows(orvanta().Id()), std::vector<HWND>{});
    EXPECT_EQ(VisiblePopupMenu(), nullptr);
    EXPECT_FALSE(orvanta().HasExited());
}

// Only Shift+Ctrl+Alt counts; with F12 the menu shows at the screen's middle.
TEST_F(OrvantaTray, HotkeyF12ShowsTheMenuInTheMiddle) {
    const HWND main = StartOrvanta();
    driver::PostHotkey(main, VK_F12, MOD_CONTROL | MOD_ALT);
    driver::PumpFor(kNothingHappensMs);  // the menu would open within it
    EXPECT_EQ(VisiblePopupMenu(), nullptr);

    driver::PostHotkey(main, VK_F12);
    HWND menu = nullptr;
    ASSERT_TRUE(
        driver::WaitUntil([&] { return (menu = VisiblePopupMenu()) != nullptr; }, kShowTimeoutMs));
    RECT r;
    GetWindowRect(menu, &r);
    const int middleX = GetSystemMetrics(SM_CXSCREEN) / 2 - 25;
    const int middleY = GetSystemMetrics(SM_CYSCREEN) / 2 - 25;
    EXPECT_NEAR((r.left + r.right) / 2, middleX, 2);
    EXPECT_NEAR((r.top + r.bottom) / 2, middleY, 2);
    CloseMenuWithEscape(menu);
    EXPECT_TRUE(driver::WaitUntil([] { return VisiblePopupMenu() == nullptr; }, kShowTimeoutMs));
}

// One settings dialog at a time: a guarded command is dropped while another
// guarded dialog is open. The hotkey list has its own flag and opens beside.
TEST_F(OrvantaTray, GuardedCommandsAreDroppedWhileADialogIsOpen) {
    constexpr wchar_t kHotkeyListCaption[] = L"Orvanta Pro Hotkey List";
    const HWND main = StartOrvanta();
    auto dialogs = [&](const wchar_t* caption) {
        return driver::ProcessDialogs(orvanta().Id(), caption);
    };

    Post(main, WM_COMMAND, orvanta::kCmdAbout, 0);
    ASSERT_TRUE(driver::WaitUntil([&] { return dialogs(kMessageBoxCaption.c_str()).size() == 1; },
                                  kShowTimeoutMs))
        << "the about box takes its caption when it opens";
    Post(main, WM_COMMAND, orvanta::kCmdAbout, 0);
    Post(main, WM_COMMAND, orvanta::kCmdHotkeyList, 0);
    Post(main, WM_COMMAND, orvanta::kCmdHotkeyList, 0);
    ASSERT_TRUE(
        driver::WaitUntil([&] { return dialogs(kHotkeyListCaption).size() == 1; }, kShowTimeoutMs));
    driver::PumpFor(kNothingHappensMs);  // a second dialog would open within it
    EXPECT_EQ(dialogs(kMessageBoxCaption.c_str()).size(), 1u);
    EXPECT_EQ(dialogs(kHotkeyListCaption).size(), 1u);

    const HWND about = dialogs(kMessageBoxCaption.c_str()).front();
    SendMessageA(GetDlgItem(about, IDC_ABOUT_CLOSE), BM_CLICK, 0, 0);
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(about); }, kShowTimeoutMs));
    Post(main, WM_COMMAND, orvanta::kCmdAbout, 0);
    EXPECT_TRUE(driver::WaitUntil([&] { return dialogs(kMessageBoxCaption.c_str()).size() == 1; },
                                  kShowTimeoutMs))
        << "closing the dialog released the guard";
}

// The about box's link, which the program places itself, sits where its
// pixels at 96 DPI put it at the dialog's DPI. (Its font is another
// process's handle, which this one cannot read.)
TEST_F(OrvantaTray, AboutBoxLinkSitsAtItsScaledPlace) {
    const HWND main = StartOrvanta();
    ASSERT_NE(main, nullptr);
    Post(main, WM_COMMAND, orvanta::kCmdAbout, 0);
    HWND about = nullptr;
    ASSERT_TRUE(driver::WaitUntil(
        [&] {
            const auto open = driver::ProcessDialogs(orvanta().Id(), kMessageBoxCaption.c_str());
            about = open.empty() ? nullptr : open.front();
            return about != nullptr;
        },
        kShowTimeoutMs));
    const HWND link = GetDlgItem(about, IDC_ABOUT_LINK);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(driver::WindowText(link), L"Orvanta Labs");
    const HDC screen = GetDC(nullptr);
    const int dots = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const auto scaled = [dots](int pixels) { return MulDiv(pixels, dots, 96); };
    RECT client;
    GetClientRect(about, &client);
    RECT at;
    GetWindowRect(link, &at);
    MapWindowPoints(nullptr, about, reinterpret_cast<POINT*>(&at), 2);
    SCOPED_TRACE(std::to_string(dots) + " DPI");
    EXPECT_EQ(at.left, scaled(30));
    EXPECT_EQ(at.top, client.bottom - scaled(35));
    EXPECT_EQ(at.right - at.left, scaled(111));
    EXPECT_EQ(at.bottom - at.top, scaled(20));
    SendMessageA(GetDlgItem(about, IDC_ABOUT_CLOSE), BM_CLICK, 0, 0);
}

// Without Horalink beside it, the command reports nothing.
TEST_F(OrvantaTray, RunHoralinkWithoutHoralinkReportsNothing) {
    const std::string folder = driver::TempPath("orvanta-alone");
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string copy = folder + "\\Orvanta.exe";
    ASSERT_TRUE(CopyFileA(driver::BesideThisProgram("Orvanta.exe").c_str(), copy.c_str(), FALSE));
    {
        driver::Program alone(copy);
        HWND main = nullptr;
        ASSERT_TRUE(driver::WaitUntil(
            [&] { return (main = FindWindowA(names::kOrvantaWindow, nullptr)) != nullptr; },
            10000));
        Post(main, WM_COMMAND, orvanta::kCmdRunHoralink, 0);
        driver::PumpFor(kNothingHappensMs);  // a message would show within it
        EXPECT_FALSE(alone.HasExited());
        EXPECT_EQ(driver::ProcessWindows(alone.Id()), std::vector<HWND>{}) << "no message appears";
        Post(main, WM_COMMAND, orvanta::kCmdExit, 0);
        EXPECT_TRUE(driver::WaitUntil([&] { return alone.HasExited(); }, 5000));
    }
    DeleteFileA(copy.c_str());
    RemoveDirectoryA(folder.c_str());
}

TEST_F(OrvantaTray, ExitRemovesTheIconAndEndsWithZero) {
    const HWND main = StartOrvanta();
    ASSERT_TRUE(driver::WaitUntil([&] { return TrayIconExists(main); }, kShowTimeoutMs));
    const HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    ASSERT_TRUE(orvanta().Exit());
    EXPECT_EQ(orvanta().ExitCode(), 0u);
    EXPECT_FALSE(TrayIconExists(main));
    EXPECT_TRUE(
        driver::WaitUntil([&] { return !taskbar || !IsWindowVisible(taskbar); }, kShowTimeoutMs))
        << "the taskbar shows only while an icon exists";
}

// What a person sees resting the mouse on the icon; the mouse goes away
// and back again until a tip shows.
std::wstring HoverOverTrayIcon() {
    std::wstring shown;
    driver::WaitUntil(
        [&] {
            driver::MouseAt({0, 0});
            driver::WaitUntil([] { return ShownTip().empty(); }, kNothingHappensMs);
            driver::MouseAt(driver::TrayIconPoint());
            return driver::WaitUntil([&] { return !(shown = ShownTip()).empty(); },
                                     kNothingHappensMs * 2);
        },
        kShowTimeoutMs);
    return shown;
}

// The date and its week in the clock's language, then the program's name;
// in Greek letters on this Western system too, once the user has chosen
// Greek in the language dialog.
TEST_F(OrvantaTray, HoveringShowsTheDateAndWeekInTheClocksLanguage) {
    const HWND main = StartOrvanta();
    ASSERT_TRUE(driver::WaitUntil([&] { return TrayIconExists(main); }, kShowTimeoutMs));
    for (const uint32_t language : {clocktext::kEnglish, clocktext::kGreek}) {
        SCOPED_TRACE(language);
        if (language == clocktext::kGreek) {
            const HWND dialog =
                e2e::OpenDialog(main, orvanta::kCmdLanguageSettings, "Clock Language Settings");
            ASSERT_NE(dialog, nullptr);
            e2e::Click(dialog, IDC_LANGUAGE_GREEK);
            e2e::Click(dialog, IDC_LANGUAGE_SET);
            ASSERT_TRUE(e2e::WaitUntilGone(dialog));
        }
        const std::wstring before = TipOfToday(language);
        const std::wstring shown = HoverOverTrayIcon();
        // Either side of a midnight.
        const std::wstring after = TipOfToday(language);
        EXPECT_TRUE(shown == before || shown == after) << driver::Narrow(shown);
    }
}

// Past midnight the tip says the new day: Orvanta runs in a zone whose
// local time is half a minute before midnight, room for a slow start. Wine takes the zone from the
// Unix TZ a program is started with, so Orvanta starts through Wine's
// loader from a shell that has it.
TEST_F(OrvantaTray, TheTipTurnsToTheNewDayAtMidnight) {
    if (driver::WineLoader().empty()) GTEST_SKIP() << "sets the zone as Wine takes it";
    constexpr LONGLONG kBeforeMidnight = 30;
    const auto [zone, offset] = ZoneAt(86400 - kBeforeMidnight);
    SetEnvironmentVariableA("TZ", zone.c_str());
    const HWND main = StartOrvanta({"-all", driver::TempPath("orvanta_midnight.txt")});
    SetEnvironmentVariableA("TZ", nullptr);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(driver::WaitUntil([&] { return TrayIconExists(main); }, kShowTimeoutMs));
    const SYSTEMTIME evening = TimeInZone(offset);
    ASSERT_EQ(evening.wHour, 23) << "started well before midnight";
    EXPECT_EQ(HoverOverTrayIcon(), TipOf(evening, clocktext::kEnglish));
    const SYSTEMTIME morning = TimeInZone(offset, kBeforeMidnight + 10);
    ASSERT_TRUE(driver::WaitUntil([&] { return TimeInZone(offset).wHour == 0; },
                                  2 * kBeforeMidnight * 1000));
    std::wstring shown;
    EXPECT_TRUE(driver::WaitUntil(
        [&] { return (shown = HoverOverTrayIcon()) == TipOf(morning, clocktext::kEnglish); },
        kShowTimeoutMs))
        << driver::Narrow(shown);
}

// After the shell restarts, its broadcast brings the icon back.
TEST_F(OrvantaTray, TaskbarCreatedAddsTheIconAgain) {
    const HWND main = StartOrvanta();
    ASSERT_TRUE(driver::WaitUntil([&] { return TrayIconExists(main); }, kShowTimeoutMs));
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof data;
    data.hWnd = main;
    data.uID = 0;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data));
    ASSERT_FALSE(TrayIconExists(main));
    PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);

    EXPECT_TRUE(driver::WaitUntil([&] { return TrayIconExists(main); }, kShowTimeoutMs));
}

}  // namespace
