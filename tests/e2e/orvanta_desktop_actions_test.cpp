// The desktop cover, copying the time, start with Windows and the screen
// saver of the real Orvanta.exe.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program/hotkey_keys.h"
#include "program_driver.h"

namespace {

using orvanta::kHotkeyModifiers;

constexpr DWORD kShowTimeoutMs = 10000;
// Dozens of ticks: what has not happened by then does not.
constexpr DWORD kNothingHappensMs = 1000;
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kRunValue[] = "ORV Pro";

void Post(HWND window, WORD command) {
    PostMessageA(window, WM_COMMAND, command, 0);
}

class OrvantaDesktopActions : public FreshSettingsTest {
  protected:
    // The desktop cover is the process's dialog window without a title.
    std::vector<HWND> Covers() { return driver::ProcessDialogs(orvanta().Id(), L""); }
    bool OneCoverOpen() { return Covers().size() == 1; }
    bool NoCoverOpen() { return Covers().empty(); }
};

// ---- The desktop cover ----

void DoubleClick(HWND window) {
    PostMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(200, 200));
}

// Whether the pixel (0x00RRGGBB) is mostly the red the test gave the hint.
bool IsRed(DWORD pixel) {
    const DWORD r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return r > 200 && g < 90 && b < 90;
}

// The hint line near the bottom left of the screen, in the hint colour.
bool HintTextShown() {
    const int bottom = GetSystemMetrics(SM_CYSCREEN);
    const std::vector<DWORD> band = driver::CaptureScreen({15, bottom - 25, 400, bottom - 5});
    return std::any_of(band.begin(), band.end(), IsRed);
}

TEST_F(OrvantaDesktopActions, HideDesktopOpensOneTopmostScreenCoverUntilADoubleClick) {
    driver::SetDword("DTColor", RGB(255, 0, 0));
    const HWND main = StartOrvanta();
    for (int i = 0; i < 3; ++i) Post(main, orvanta::kCmdHideDesktop);
    driver::PostHotkey(main, VK_F7);  // the main window's hotkey sends the same command
    ASSERT_TRUE(driver::WaitUntil([&] { return OneCoverOpen(); }, kShowTimeoutMs));
    driver::PumpFor(kNothingHappensMs);  // a second cover would open within it
    ASSERT_EQ(Covers().size(), 1u);

    const HWND cover = Covers().front();
    RECT r;
    GetWindowRect(cover, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(GetWindowLongA(cover, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(driver::WaitUntil(HintTextShown, kShowTimeoutMs)) << "the hint in DTColor";

    DoubleClick(cover);
    EXPECT_TRUE(driver::WaitUntil([&] { return NoCoverOpen(); }, kShowTimeoutMs));
    Post(main, orvanta::kCmdHideDesktop);
    EXPECT_TRUE(driver::WaitUntil([&] { return OneCoverOpen(); }, kShowTimeoutMs))
        << "closing clears the cover-open flag";
}

// Esc, Enter and Alt+F4 reach a dialog as these messages; none closes it.
TEST_F(OrvantaDesktopActions, CoverIgnoresEscEnterAndAltF4) {
    Post(StartOrvanta(), orvanta::kCmdHideDesktop);
    ASSERT_TRUE(driver::WaitUntil([&] { return OneCoverOpen(); }, kShowTimeoutMs));
    const HWND cover = Covers().front();
    const struct {
        UINT message;
        WPARAM wParam;
    } keys[] = {
        {WM_KEYDOWN, VK_ESCAPE}, {WM_KEYDOWN, VK_RETURN},   {WM_COMMAND, IDCANCEL},
        {WM_COMMAND, IDOK},      {WM_SYSCOMMAND, SC_CLOSE}, {WM_CLOSE, 0},
    };
    for (const auto& k : keys) PostMessageA(cover, k.message, k.wParam, 0);
    driver::PumpFor(kNothingHappensMs);  // it would close within it
    EXPECT_TRUE(IsWindow(cover));
    EXPECT_TRUE(OneCoverOpen());
}

// The cover holds the hotkey while it is open and gives it back on closing.
TEST_F(OrvantaDesktopActions, ShiftCtrlAltF7CoversAndUncoversTheDesktop) {
    StartOrvanta();
    ASSERT_TRUE(driver::WaitUntil([] { return driver::HotkeyTaken(VK_F7); }, kShowTimeoutMs))
        << "the program registers its hotkeys as it starts";
    driver::PressHotkey(VK_F7);
    ASSERT_TRUE(driver::WaitUntil([&] { return OneCoverOpen(); }, kShowTimeoutMs));
    driver::PressHotkey(VK_F7);
    ASSERT_TRUE(driver::WaitUntil([&] { return NoCoverOpen(); }, kShowTimeoutMs));
    driver::PressHotkey(VK_F7);
    EXPECT_TRUE(driver::WaitUntil([&] { return OneCoverOpen(); }, kShowTimeoutMs));
}

// ---- Copy the time ----

// The text on the clipboard once Orvanta has put it there and closed the
// clipboard again. Read no earlier: a test that holds the clipboard open
// while the program copies makes the program's copy fail.
std::optional<std::string> CopiedText() {
    if (!driver::WaitUntil(
            [] { return IsClipboardFormatAvailable(CF_TEXT) && !GetOpenClipboardWindow(); },
            kShowTimeoutMs) ||
        !OpenClipboard(nullptr)) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (const HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* chars = static_cast<const char*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void EmptyTheClipboard() {
    ASSERT_TRUE(driver::WaitUntil(
        [] {
            if (!OpenClipboard(nullptr)) return false;
            EmptyClipboard();
            CloseClipboard();
            return true;
        },
        kShowTimeoutMs));
}

// The clock for the command string "month+year", e.g. "January 2024".
std::string MonthAndYear() {
    static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    SYSTEMTIME now;
    GetLocalTime(&now);
    return std::string(kMonths[now.wMonth - 1]) + " " + std::to_string(now.wYear);
}

// Whether the clock for "month+year" comes into the window's title; the
// month is taken at each look, so a month that turns during the wait does
// no harm.
bool ClockShownIn(const driver::TestWindow& window) {
    return driver::WaitUntil(
        [&] { return window.Title().find(driver::Widen(MonthAndYear())) != std::wstring::npos; },
        kShowTimeoutMs);
}

TEST_F(OrvantaDesktopActions, CopyPutsTheClockWithoutMarginsOnTheClipboard) {
    driver::SetString("Layout", "month+year");
    driver::TestWindow window(L"Copy");
    window.BringToFront();
    const HWND main = StartOrvanta();
    ASSERT_TRUE(ClockShownIn(window)) << "the clock string is built, as its stamp shows";

    const struct {
        const char* name;
        std::function<void()> press;
    } triggers[] = {
        {"the copy command", [&] { Post(main, orvanta::kCmdCopyTime); }},
        {"Shift+Ctrl+Alt+F9", [&] { driver::PostHotkey(main, VK_F9); }},
    };
    for (const auto& t : triggers) {
        SCOPED_TRACE(t.name);
        EmptyTheClipboard();
        t.press();
        EXPECT_EQ(CopiedText().value_or("(none)"), MonthAndYear());
    }
}

// The desktop clock renders its own text: while it shows the time alone,
// the copy still takes the title-bar clock's text.
TEST_F(OrvantaDesktopActions, CopyTakesTheTitleBarClockWhileTheDesktopClockShows) {
    driver::SetString("Layout", "month+year");
    driver::SetDword("DTCtype", 1);
    driver::IconView iconView;
    const HWND main = StartOrvanta();
    HWND clock = nullptr;
    ASSERT_TRUE(driver::WaitUntil(
        [&] { return (clock = driver::DesktopClockWindow(orvanta().Id())) != nullptr; },
        kShowTimeoutMs));
    driver::PumpFor(500);
    iconView.SendToBottom();
    ASSERT_TRUE(driver::WaitUntil([&] { return IsWindowVisible(clock) != FALSE; }, kShowTimeoutMs));

    for (int copy = 0; copy < 5; ++copy) {
        EmptyTheClipboard();
        Post(main, orvanta::kCmdCopyTime);
        EXPECT_EQ(CopiedText().value_or("(none)"), MonthAndYear());
        driver::PumpFor(100);
    }
}

// Another program holding the clipboard, as a clipboard history tool does:
// a thread of the test opens it, then closes it the given time after the
// copy was asked for.
class ClipboardHolder {
  public:
    explicit ClipboardHolder(DWORD holdMs) : holdMs_(holdMs) {
        thread_ = std::thread([this] { Hold(); });
        WaitForSingleObject(opened_, INFINITE);
    }
    ~ClipboardHolder() {
        SetEvent(asked_);
        thread_.join();
        CloseHandle(opened_);
        CloseHandle(asked_);
    }
    bool Opened() const { return openedOk_; }
    void CopyAsked() { SetEvent(asked_); }

  private:
    void Hold() {
        openedOk_ = OpenClipboard(nullptr) != 0;
        SetEvent(opened_);
        if (!openedOk_) return;
        WaitForSingleObject(asked_, INFINITE);
        Sleep(holdMs_);
        CloseClipboard();
    }

    const DWORD holdMs_;
    HANDLE opened_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE asked_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    bool openedOk_ = false;
    std::thread thread_;
};

// The copy is sent, not posted, so the program takes it up at once, while
// the clipboard is still held.
void SendCopy(HWND main) {
    DWORD_PTR result;
    SendMessageTimeoutA(main, WM_COMMAND, orvanta::kCmdCopyTime, 0, SMTO_NORMAL, kShowTimeoutMs,
                        &result);
}

TEST_F(OrvantaDesktopActions, CopyWaitsBrieflyForAClipboardThatAnotherProgramHolds) {
    driver::SetString("Layout", "month+year");
    driver::TestWindow window(L"Copy");
    window.BringToFront();
    const HWND main = StartOrvanta();
    ASSERT_TRUE(ClockShownIn(window)) << "the clock string is built, as its stamp shows";
    {
        SCOPED_TRACE("released 30 ms after the copy was asked for");
        EmptyTheClipboard();
        ClipboardHolder holder(30);
        ASSERT_TRUE(holder.Opened());
        holder.CopyAsked();
        SendCopy(main);
    }
    EXPECT_EQ(CopiedText().value_or("(none)"), MonthAndYear());

    {
        SCOPED_TRACE("held for a second: the copy gives up and the program runs on");
        EmptyTheClipboard();
        ClipboardHolder holder(1000);
        ASSERT_TRUE(holder.Opened());
        holder.CopyAsked();
        SendCopy(main);
    }
    driver::PumpFor(kNothingHappensMs);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT)) << "nothing was copied late";
    EXPECT_TRUE(driver::Responds(main, kShowTimeoutMs));
}

// ---- Start with Windows ----

struct RunEntry {
    DWORD type;
    std::string bytes;  // as stored, with the NUL the program counted
};

std::optional<RunEntry> ReadRunEntry() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    char data[512];
    DWORD size = sizeof data;
    DWORD type = 0;
    const LONG rc =
        RegQueryValueExA(key, kRunValue, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return std::nullopt;
    return RunEntry{type, std::string(data, size)};
}

void DeleteRunEntry() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueA(key, kRunValue);
    RegCloseKey(key);
}

void WriteRunEntry(const std::string& text) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    RegSetValueExA(key, kRunValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

class OrvantaStartWithWindows : public OrvantaDesktopActions {
  protected:
    void SetUp() override {
        OrvantaDesktopActions::SetUp();
        DeleteRunEntry();
    }
    void TearDown() override {
        OrvantaDesktopActions::TearDown();
        DeleteRunEntry();
    }

    void Switch(HWND main, DWORD expectedAutoRun) {
        Post(main, orvanta::kCmdStartWithWindows);
        ASSERT_TRUE(driver::WaitUntil(
            [&] { return driver::GetDword("AutoRun") == expectedAutoRun; }, kShowTimeoutMs));
    }
};

// The Run value holds the quoted path with its NUL, the same at every
// switch-on; switching off deletes it. AutoRun decides the direction, so a
// value removed by hand only makes the next switch turn the option off.
TEST_F(OrvantaStartWithWindows, OnOffOnWritesAndDeletesTheRunValue) {
    const HWND main = StartOrvanta();
    const std::string expected = "\"" + driver::BesideThisProgram("Orvanta.exe") + "\"" + '\0';

    Switch(main, 1);
    const std::optional<RunEntry> first = ReadRunEntry();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(first->bytes, expected);

    Switch(main, 0);
    EXPECT_FALSE(ReadRunEntry());

    Switch(main, 1);
    const std::optional<RunEntry> second = ReadRunEntry();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->type, first->type);
    EXPECT_EQ(second->bytes, first->bytes);

    DeleteRunEntry();
    Switch(main, 0);
    EXPECT_FALSE(ReadRunEntry());
    EXPECT_FALSE(orvanta().HasExited());
}

// Neither the menu mark nor the Run key decides: a stored AutoRun other
// than 0 counts as on (and its item starts unmarked), and a stale Run value
// is overwritten when AutoRun is 0.
TEST_F(OrvantaStartWithWindows, AutoRunSettingDecidesTheDirection) {
    const struct {
        DWORD storedAutoRun;
        const char* staleValue;  // in the Run key before the switch, or null
        DWORD autoRunAfter;
        bool valueAfter;
    } cases[] = {
        {2, nullptr, 0, false},
        {0, "\"C:\\elsewhere\\Old.exe\"", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("AutoRun " + std::to_string(c.storedAutoRun));
        driver::DeleteSettingsKey();
        DeleteRunEntry();
        driver::SetDword("AutoRun", c.storedAutoRun);
        if (c.staleValue) WriteRunEntry(c.staleValue);
        Switch(StartOrvanta(), c.autoRunAfter);
        const std::optional<RunEntry> entry = ReadRunEntry();
        EXPECT_EQ(entry.has_value(), c.valueAfter);
        if (entry && c.valueAfter) {
            EXPECT_EQ(entry->bytes, "\"" + driver::BesideThisProgram("Orvanta.exe") + "\"" + '\0');
        }
    }
}

// ---- The screen saver ----

// Wine starts no screen saver, but its msg channel logs each message a
// program sends to another thread, with its window and parameters, such as
// "send_inter_thread_message hwnd 0x10020 msg 112 (WM_SYSCOMMAND) wp f140 lp 0"
// (and its reply on a line of its own). Only a run under Wine can read it.
class OrvantaScreensaver : public OrvantaDesktopActions {
  protected:
    void TearDown() override {
        OrvantaDesktopActions::TearDown();
        DeleteFileA(log_.c_str());
    }

    // How often the log shows Orvanta asking the desktop window for the
    // screen saver.
    int ScreensaverRequests() {
        char request[128];
        std::snprintf(
            request, sizeof request,
            "send_inter_thread_message hwnd 0x%llx msg %x (WM_SYSCOMMAND) wp %x ",
            static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(GetDesktopWindow())),
            WM_SYSCOMMAND, SC_SCREENSAVE);
        const std::string log = driver::ReadWholeFile(log_);
        int count = 0;
        for (size_t at = log.find(request); at != std::string::npos;
             at = log.find(request, at + 1)) {
            ++count;
        }
        return count;
    }

    const std::string log_ = driver::TempPath("orvanta-messages.log");
};

TEST_F(OrvantaScreensaver, CommandAndF6AskTheDesktopWindowForTheScreenSaver) {
    if (driver::WineLoader().empty()) GTEST_SKIP() << "Wine's debug channels show the request";
    const HWND main = StartOrvanta({"-all,+msg", log_});
    ASSERT_EQ(ScreensaverRequests(), 0);

    Post(main, orvanta::kCmdScreensaver);
    EXPECT_TRUE(driver::WaitUntil([&] { return ScreensaverRequests() == 1; }, kShowTimeoutMs))
        << "by the menu command";
    driver::PostHotkey(main, VK_F6);
    EXPECT_TRUE(driver::WaitUntil([&] { return ScreensaverRequests() == 2; }, kShowTimeoutMs))
        << "by Shift+Ctrl+Alt+F6";
    EXPECT_TRUE(driver::Responds(main, kShowTimeoutMs));
}

}  // namespace
