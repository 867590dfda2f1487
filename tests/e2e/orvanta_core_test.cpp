// The real Orvanta.exe in the virtual desktop: one copy at a time, the hidden
// main window, and the clock on the foreground window's caption or title.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program_driver.h"

namespace {

using driver::TestWindow;

const std::wstring kMarker = L"     ~";
constexpr DWORD kStampTimeoutMs = 10000;
// Long enough for dozens of ticks: what has not happened by then does not.
constexpr DWORD kNothingHappensMs = 1000;

// The time as the default clock shows it, e.g. "1:07PM".
std::wstring ClockTimeText(const SYSTEMTIME& t) {
    const int hour = t.wHour == 0 ? 12 : (t.wHour > 12 ? t.wHour - 12 : t.wHour);
    wchar_t text[16];
    swprintf(text, 16, L"%d:%02d%ls", hour, t.wMinute, t.wHour < 12 ? L"AM" : L"PM");
    return text;
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

class OrvantaCore : public FreshSettingsTest {};

TEST_F(OrvantaCore, SecondCopyEndsWithZeroAndTheFirstKeepsRunning) {
    const HWND main = StartOrvanta();
    ASSERT_NE(main, nullptr);
    driver::Program second(driver::BesideThisProgram("Orvanta.exe"));
    ASSERT_TRUE(driver::WaitUntil([&] { return second.HasExited(); }, 10000));
    EXPECT_EQ(second.ExitCode(), 0u);
    EXPECT_FALSE(orvanta().HasExited());
    EXPECT_FALSE(IsWindowVisible(main)) << "the main window stays hidden";
    EXPECT_TRUE(orvanta().Exit());
    EXPECT_EQ(orvanta().ExitCode(), 0u);
}

// Closing, restoring or a command from a control do not end the program;
// only the exit command does.
TEST_F(OrvantaCore, OnlyTheExitCommandEndsIt) {
    const HWND window = StartOrvanta();
    ASSERT_NE(window, nullptr);
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } harmless[] = {
        {WM_CLOSE, 0, 0},
        {WM_SIZE, SIZE_RESTORED, 0},
        {WM_COMMAND, orvanta::kCmdExit, 1},  // from a control, not the menu
    };
    for (const auto& m : harmless) {
        DWORD_PTR result;
        SendMessageTimeoutA(window, m.message, m.wParam, m.lParam, SMTO_ABORTIFHUNG, 2000, &result);
    }
    driver::PumpFor(kNothingHappensMs);  // an exit would come within it
    EXPECT_FALSE(orvanta().HasExited());
    EXPECT_FALSE(IsWindowVisible(window));
    ASSERT_TRUE(orvanta().Exit());
    EXPECT_EQ(orvanta().ExitCode(), 0u);
}

TEST_F(OrvantaCore, GlassModeStampsTheClockIntoTheTitle) {
    TestWindow window(L"Stamp test");
    window.BringToFront();
    StartOrvanta();
    ASSERT_TRUE(driver::WaitUntil(
        [&] { return StartsWith(window.Title(), L"Stamp test" + kMarker + L"    "); },
        kStampTimeoutMs))
        << "title: " << std::string(window.Title().begin(), window.Title().end());

    static const wchar_t* const kDays[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                           L"Thursday", L"Friday", L"Saturday"};
    SYSTEMTIME now;
    GetLocalTime(&now);
    ASSERT_TRUE(driver::WaitUntil(
        [&] {
            GetLocalTime(&now);
            const std::wstring title = window.Title();
            return StartsWith(title, L"Stamp test" + kMarker + L"    " + kDays[now.wDayOfWeek]) &&
                   title.find(L" - " + ClockTimeText(now) + L" - ") != std::wstring::npos;
        },
        kStampTimeoutMs))
        << "title: " << std::string(window.Title().begin(), window.Title().end());
    const std::wstring title = window.Title();
    EXPECT_EQ(title.substr(title.size() - 3), L"GB ") << "one of the four closing spaces stays";
}

// Only the window in front carries the clock: the one before it gets its
// own title back, exactly, at the switch, and when Orvanta ends no title
// keeps a stamp.
TEST_F(OrvantaCore, GlassModeStampLeavesWithTheForegroundAndAtExit) {
    TestWindow first(L"First");
    TestWindow second(L"Second  ");
    first.BringToFront();
    const HWND main = StartOrvanta();
    ASSERT_NE(main, nullptr);
    const auto stamped = [](const TestWindow& w, const std::wstring& title) {
        return driver::WaitUntil([&] { return StartsWith(w.Title(), title + kMarker); },
                                 kStampTimeoutMs);
    };
    // Both test windows belong to this thread, so Orvanta's writes to them
    // arrive in the order it made them: once the new window shows the clock,
    // the tick that stamped it has already given the old one its title back.
    const auto switchTo = [&](const TestWindow& from, const std::wstring& fromTitle, TestWindow& to,
                              const std::wstring& toTitle) {
        to.BringToFront();
        ASSERT_TRUE(stamped(to, toTitle));
        EXPECT_EQ(from.Title(), fromTitle) << "restored by the tick that stamped the other";
    };
    ASSERT_TRUE(stamped(first, L"First"));
    for (int round = 0; round < 2; ++round) {
        switchTo(first, L"First", second, L"Second  ");
        switchTo(second, L"Second  ", first, L"First");
    }
    EXPECT_TRUE(orvanta().Exit());
    EXPECT_EQ(first.Title(), L"First");
    EXPECT_EQ(second.Title(), L"Second  ");
}

// Dialog-like windows and windows on the disallow list are left alone; a
// normal window shown afterwards proves the clock was running. The list
// compares class names with their letter case.
TEST_F(OrvantaCore, WindowsThatMayNotCarryTheClockAreLeftAlone) {
    driver::SetString("AppName2", "DisallowedTestWindow");
    driver::SetString("AppName4", "orvantatestwindow");
    StartOrvanta();
    TestWindow noMaximizeBox(L"No maximise box", WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX);
    TestWindow disallowed(L"Disallowed", WS_OVERLAPPEDWINDOW, L"DisallowedTestWindow");
    TestWindow caseDiffers(L"Case differs");
    for (TestWindow* window : {&noMaximizeBox, &disallowed}) {
        const std::wstring before = window->Title();
        window->BringToFront();
        driver::PumpFor(kNothingHappensMs);  // a stamp would come within it
        EXPECT_EQ(window->Title(), before);
    }
    caseDiffers.BringToFront();
    EXPECT_TRUE(driver::WaitUntil(
        [&] { return StartsWith(caseDiffers.Title(), L"Case differs" + kMarker); },
        kStampTimeoutMs));
}

// The Greek names reach the title as Greek letters whatever the system's
// code page.
TEST_F(OrvantaCore, GreekDayNameIsStampedInUtf16) {
    static const wchar_t* const kGreekDays[] = {
        L"\u039A\u03C5\u03C1\u03B9\u03B1\u03BA\u03AE",              // Κυριακή
        L"\u0394\u03B5\u03C5\u03C4\u03AD\u03C1\u03B1",              // Δευτέρα
        L"\u03A4\u03C1\u03AF\u03C4\u03B7",                          // Τρίτη
        L"\u03A4\u03B5\u03C4\u03AC\u03C1\u03C4\u03B7",              // Τετάρτη
        L"\u03A0\u03AD\u03BC\u03C0\u03C4\u03B7",                    // Πέμπτη
        L"\u03A0\u03B1\u03C1\u03B1\u03C3\u03BA\u03B5\u03C5\u03AE",  // Παρασκευή
        L"\u03A3\u03AC\u03B2\u03B2\u03B1\u03C4\u03BF",              // Σάββατο
    };
    driver::SetString("Layout", "day");
    driver::SetDword("Language", 4);
    TestWindow window(L"Greek");
    window.BringToFront();
    StartOrvanta();
    SYSTEMTIME now;
    EXPECT_TRUE(driver::WaitUntil(
        [&] {
            GetLocalTime(&now);
            return window.Title() ==
                   L"Greek" + kMarker + L"    " + kGreekDays[now.wDayOfWeek] + L" ";
        },
        kStampTimeoutMs));
}

// The window's frame drawn now, on this thread, and what the screen then
// shows in the rectangle once two looks in a row agree: Wine copies drawn
// windows to the screen while the thread waits for messages.
std::vector<DWORD> ScreenOnceDrawn(HWND window, const RECT& r) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    std::vector<DWORD> shown;
    driver::WaitUntil(
        [&] {
            std::vector<DWORD> now = driver::CaptureScreen(r);
            const bool settled = now == shown;
            shown = std::move(now);
            return settled;
        },
        kStampTimeoutMs);
    return shown;
}

TEST_F(OrvantaCore, CaptionModeDrawsTheClockAndRemovesAStamp) {
    driver::SetDword("VistaAero", 0);
    TestWindow window(L"Name" + kMarker + L"    Thursday - 1:07PM ");
    window.BringToFront();
    const RECT band = driver::CaptionClockBand(window.Handle(), 200);
    const std::vector<DWORD> before = ScreenOnceDrawn(window.Handle(), band);

    StartOrvanta();
    EXPECT_TRUE(driver::WaitUntil([&] { return window.Title() == L"Name"; }, kStampTimeoutMs));
    EXPECT_TRUE(
        driver::WaitUntil([&] { return driver::CaptureScreen(band) != before; }, kStampTimeoutMs))
        << "the clock is drawn on the caption band";
}

// The clock's bitmap lies in the caption band, left of the caption buttons,
// no taller than the caption font at the DPI Wine draws at (the suite runs at
// 96 and at 144): of the caption row, only pixels there change. Its
// background is copied from the caption beside it, so the changed pixels are
// the clock's letters.
TEST_F(OrvantaCore, CaptionClockLiesInTheBandLeftOfTheButtons) {
    driver::SetDword("VistaAero", 0);
    TestWindow window(L"Name");
    window.BringToFront();
    RECT frame;
    GetWindowRect(window.Handle(), &frame);
    const RECT row = {frame.left, frame.top, frame.right,
                      frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION)};
    const std::vector<DWORD> before = ScreenOnceDrawn(window.Handle(), row);

    StartOrvanta();
    ASSERT_TRUE(
        driver::WaitUntil([&] { return driver::CaptureScreen(row) != before; }, kStampTimeoutMs));
    driver::PumpFor(kNothingHappensMs);
    const std::vector<DWORD> after = driver::CaptureScreen(row);
    const int width = row.right - row.left;
    RECT changed = {row.right, row.bottom, row.left, row.top};
    for (size_t i = 0; i < after.size() && i < before.size(); ++i) {
        if (after[i] == before[i]) continue;
        const int x = row.left + static_cast<int>(i) % width;
        const int y = row.top + static_cast<int>(i) / width;
        changed = {std::min<LONG>(changed.left, x), std::min<LONG>(changed.top, y),
                   std::max<LONG>(changed.right, x + 1), std::max<LONG>(changed.bottom, y + 1)};
    }
    const RECT band = driver::CaptionClockBand(window.Handle(), width);
    EXPECT_LE(changed.right, band.right) << "left of the caption buttons";
    EXPECT_GE(changed.top, band.top);
    EXPECT_LE(changed.bottom, band.bottom);

    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW text = {};
    GetTextMetricsW(dc, &text);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    EXPECT_LE(changed.bottom - changed.top, text.tmHeight) << "the caption font's height";
    // Capitals and descenders span most of the font's height; letters of a
    // font for another DPI would not.
    EXPECT_GE(changed.bottom - changed.top, text.tmHeight * 7 / 10)
        << "the caption font's letters, " << text.tmHeight << " pixels high";
}

// A window whose thread stops answering at the next title it is sent: it
// signals `sent`, then blocks until `release`.
struct HangAtNextTitle {
    HANDLE sent;
    HANDLE release;
    WNDPROC original;
};

LRESULT CALLBACK HangingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* hang =
        reinterpret_cast<const HangAtNextTitle*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_SETTEXT) {
        SetEvent(hang->sent);
        WaitForSingleObject(hang->release, INFINITE);
    }
    return CallWindowProcW(hang->original, window, message, wParam, lParam);
}

// A foreground window whose thread has stopped answering must not stop the
// clock on the next window that comes to the foreground. With seconds shown,
// the hung window's title needs a new stamp every second.
TEST_F(OrvantaCore, HungWindowDoesNotStopTheClock) {
    driver::SetDword("SecFlag", 1);
    StartOrvanta();
    HangAtNextTitle hang = {CreateEventW(nullptr, TRUE, FALSE, nullptr),
                            CreateEventW(nullptr, TRUE, FALSE, nullptr), nullptr};
    HANDLE stamped = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread hung([&] {
        TestWindow window(L"Hung");
        window.BringToFront();
        driver::WaitUntil([&] { return StartsWith(window.Title(), L"Hung" + kMarker); },
                          kStampTimeoutMs);
        SetWindowLongPtrW(window.Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&hang));
        hang.original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            window.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HangingWindowProc)));
        SetEvent(stamped);
        driver::WaitUntil([&] { return WaitForSingleObject(hang.release, 0) == WAIT_OBJECT_0; },
                          INFINITE);
    });
    ASSERT_EQ(WaitForSingleObject(stamped, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(hang.sent, kStampTimeoutMs), WAIT_OBJECT_0)
        << "the next second's stamp reaches the window, which stops answering";

    // The hung window stays hung while this waits: a clock it stopped would
    // never stamp the next one, however long the wait.
    TestWindow next(L"Next");
    next.BringToFront();
    EXPECT_TRUE(driver::WaitUntil([&] { return StartsWith(next.Title(), L"Next" + kMarker); },
                                  kStampTimeoutMs));

    SetEvent(hang.release);
    hung.join();
    CloseHandle(hang.sent);
    CloseHandle(hang.release);
    CloseHandle(stamped);
}

// A window that is busy as the clock moves to another one (it reads no
// messages for a moment, too short to count as hung) misses the message that
// takes its stamp away; it gets its title back as soon as it answers again.
TEST_F(OrvantaCore, BusyWindowGetsItsTitleBackOnceItAnswers) {
    StartOrvanta();
    HANDLE stamped = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE answerAgain = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool restored = false;
    std::thread busy([&] {
        TestWindow window(L"Busy");
        window.BringToFront();
        if (!driver::WaitUntil([&] { return StartsWith(window.Title(), L"Busy" + kMarker); },
                               kStampTimeoutMs)) {
            return;
        }
        SetEvent(stamped);
        WaitForSingleObject(answerAgain, INFINITE);  // reads no messages meanwhile
        restored = driver::WaitUntil([&] { return window.Title() == L"Busy"; }, kStampTimeoutMs);
    });
    const bool wasStamped = WaitForSingleObject(stamped, kStampTimeoutMs) == WAIT_OBJECT_0;
    // The tick that stamps the next window has tried to unstamp the busy one.
    TestWindow next(L"Next");
    next.BringToFront();
    const bool nextStamped = driver::WaitUntil(
        [&] { return StartsWith(next.Title(), L"Next" + kMarker); }, kStampTimeoutMs);
    SetEvent(answerAgain);
    busy.join();
    CloseHandle(stamped);
    CloseHandle(answerAgain);
    ASSERT_TRUE(wasStamped);
    ASSERT_TRUE(nextStamped);
    EXPECT_TRUE(restored) << "the busy window gets its own title back";
}

}  // namespace
