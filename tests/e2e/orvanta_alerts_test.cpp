// Alerts of the real Orvanta.exe: when they fire, and what each alert type
// shows or does.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fresh_settings_test.h"
#include "picture_files.h"
#include "program/main_window_messages.h"
#include "program_driver.h"

namespace {

using orvanta::kAlertMessage;
using orvanta::kTrayMessage;

constexpr DWORD kShowTimeoutMs = 15000;
// Dozens of ticks: what has not happened by then does not.
constexpr DWORD kNothingHappensMs = 1000;

// The time as the alert test renders it with the 12-hour clock, e.g. "9:05".
std::string MinuteText(const SYSTEMTIME& t) {
    const int hour = t.wHour == 0 ? 12 : (t.wHour > 12 ? t.wHour - 12 : t.wHour);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", hour, t.wMinute);
    return text;
}

// The current time, at least ten seconds before the next minute so that a
// test built on it finishes within its minute.
SYSTEMTIME SettledNow() {
    SYSTEMTIME now;
    driver::WaitUntil(
        [&] {
            GetLocalTime(&now);
            return now.wSecond < 50;
        },
        15000);
    return now;
}

class OrvantaAlerts : public FreshSettingsTest {
  protected:
    void SetAlertType(DWORD visual, DWORD audible) {
        driver::SetDword("Visual", visual);
        driver::SetDword("Audible", audible);
    }

    // The first of Orvanta's visible dialogs with this caption, waited for.
    HWND WaitForWindow(const wchar_t* caption) {
        HWND window = nullptr;
        driver::WaitUntil(
            [&] {
                const std::vector<HWND> found = driver::ProcessDialogs(orvanta().Id(), caption);
                window = found.empty() ? nullptr : found.front();
                return window != nullptr;
            },
            kShowTimeoutMs);
        return window;
    }
};

// The guard starts clear, so an alert due this minute shows at once.
TEST_F(OrvantaAlerts, DailyTimeShowsThePopupAtStart) {
    const SYSTEMTIME now = SettledNow();
    driver::SetDword("AFlag", 1);
    driver::SetDword("AType", 1);
    driver::SetDword("DTPick", 0);
    driver::SetString("TAlert", MinuteText(now));
    driver::SetString("ANote", "Time to stretch");
    StartOrvanta();
    const HWND box = WaitForWindow(L"Pop-up message");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(driver::MessageBoxText(box), L"Time to stretch");
    driver::AnswerOk(box);
}

// A dated entry in the locale's short date format, as the alert dialog's
// date picker shows it.
TEST_F(OrvantaAlerts, DateListEntryForTodayShowsThePopup) {
    const SYSTEMTIME now = SettledNow();
    char date[64];
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, sizeof date);
    const std::string entry = MinuteText(now) + (now.wHour < 12 ? "AM" : "PM") + ";" + date;
    const std::string list = "1:00AM;1/1/2001~" + entry + "~";
    driver::SetDword("AFlag", 1);
    driver::SetDword("AType", 1);
    driver::SetDword("DTPick", 1);
    driver::SetString("DStrings", list);
    driver::SetString("ANote", "Dated");
    StartOrvanta();
    const HWND box = WaitForWindow(L"Pop-up message");
    ASSERT_NE(box, nullptr) << "entry " << entry;
    EXPECT_EQ(driver::MessageBoxText(box), L"Dated");
    driver::AnswerOk(box);
}

// The tray's test action runs the alert even while alerts are disarmed; a
// second alert while the first box is open shows nothing.
TEST_F(OrvantaAlerts, SecondAlertWaitsForTheFirstBoxToClose) {
    driver::SetDword("QCtype", 8);
    driver::SetString("ANote", "Once");
    const HWND main = StartOrvanta();
    PostMessageA(main, kTrayMessage, 0, WM_LBUTTONDBLCLK);
    const HWND box = WaitForWindow(L"Pop-up message");
    ASSERT_NE(box, nullptr);

    PostMessageA(main, kAlertMessage, 0, 0);
    driver::PumpFor(kNothingHappensMs);  // a second box would open within it
    EXPECT_EQ(driver::ProcessDialogs(orvanta().Id(), L"Pop-up message").size(), 1u);
    driver::AnswerOk(box);

    PostMessageA(main, kAlertMessage, 0, 0);
    const HWND next = WaitForWindow(L"Pop-up message");
    ASSERT_NE(next, nullptr);
    driver::AnswerOk(next);
}

// The picture window fits the picture plus frame and caption, centred, and
// shows the stored transparency; Esc closes it and the next one opens.
TEST_F(OrvantaAlerts, PictureAlertFitsThePictureAndClosesWithEscape) {
    const std::string bitmap = driver::TempPath("orvanta-alert.bmp");
    WriteBitmap(bitmap, 96, 64);
    SetAlertType(2, 0);
    driver::SetString("BName", bitmap);
    driver::SetDword("Trans", 1);
    driver::SetDword("Track", 200);
    const HWND main = StartOrvanta();

    PostMessageA(main, kAlertMessage, 0, 0);
    HWND picture = WaitForWindow(L"Bitmap Alert");
    ASSERT_NE(picture, nullptr);
    // The whole picture shows, at every DPI: the client area is the
    // picture, the frame whatever the system draws around it.
    RECT client;
    GetClientRect(picture, &client);
    EXPECT_EQ(client.right, 96);
    EXPECT_EQ(client.bottom, 64);
    RECT r;
    GetWindowRect(picture, &r);
    RECT expected = {0, 0, 96, 64};
    AdjustWindowRectEx(&expected, static_cast<DWORD>(GetWindowLongA(picture, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(picture, GWL_EXSTYLE)));
    const int width = expected.right - expected.left;
    const int height = expected.bottom - expected.top;
    EXPECT_EQ(r.right - r.left, width);
    EXPECT_EQ(r.bottom - r.top, height);
    EXPECT_EQ(r.left, GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2);
    EXPECT_EQ(r.top, GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2);
    EXPECT_TRUE(GetWindowLongA(picture, GWL_EXSTYLE) & WS_EX_TOPMOST);
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(picture, &key, &alpha, &flags));
    EXPECT_EQ(key, RGB(1, 0, 0));
    EXPECT_EQ(alpha, 200);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));

    PostMessageA(picture, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(picture); }, kShowTimeoutMs));

    driver::SetDword("Trans", 0);
    PostMessageA(main, kAlertMessage, 0, 0);
    picture = WaitForWindow(L"Bitmap Alert");
    ASSERT_NE(picture, nullptr) << "the busy flag was cleared";
    ASSERT_TRUE(GetLayeredWindowAttributes(picture, &key, &alpha, &flags));
    EXPECT_EQ(alpha, 255) << "opaque once the stored setting says so";
    PostMessageA(picture, WM_CLOSE, 0, 0);
    driver::WaitUntil([&] { return !IsWindow(picture); }, kShowTimeoutMs);
    DeleteFileA(bitmap.c_str());
}

TEST_F(OrvantaAlerts, ProgramAlertStartsTheProgram) {
    const std::string program = driver::BesideThisProgram("alert_marker.exe");
    const std::string marker = program + ".ran";
    DeleteFileA(marker.c_str());
    SetAlertType(4, 0);
    driver::SetString("YName", program);
    const HWND main = StartOrvanta();
    PostMessageA(main, kAlertMessage, 0, 0);
    EXPECT_TRUE(driver::WaitUntil(
        [&] { return GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000));
    DeleteFileA(marker.c_str());
}

// No sound device here: the box and its closing are what can be seen.
TEST_F(OrvantaAlerts, RepeatingToneRunsUntilOk) {
    SetAlertType(0, 1);
    const HWND main = StartOrvanta();
    PostMessageA(main, kAlertMessage, 0, 0);
    const HWND box = WaitForWindow(L"Audible Alert");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(driver::MessageBoxText(box), L"Click Ok to stop");
    driver::AnswerOk(box);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_FALSE(orvanta().HasExited());
}

// A video file that does not open plays nothing. Wine's mci channel logs
// every command the program sends to the video device, and no play command
// may follow the failed open (one would go to device 0, whatever that is).
TEST_F(OrvantaAlerts, VideoThatDoesNotOpenPlaysNothing) {
    if (driver::WineLoader().empty()) GTEST_SKIP() << "Wine's debug channels show the commands";
    SetAlertType(3, 0);
    driver::SetString("AName", "C:\\no such folder\\missing.avi");
    const std::string log = driver::TempPath("orvanta-mci.log");
    DeleteFileA(log.c_str());
    const HWND main = StartOrvanta({"-all,+mci", log});
    PostMessageA(main, kAlertMessage, 0, 0);
    EXPECT_TRUE(driver::WaitUntil(
        [&] { return driver::ReadWholeFile(log).find("MCI_OPEN") != std::string::npos; },
        kShowTimeoutMs))
        << "the open is tried";
    EXPECT_TRUE(driver::Responds(main, kShowTimeoutMs)) << "the alert is over";
    EXPECT_EQ(driver::ReadWholeFile(log).find("MCI_PLAY"), std::string::npos);
    DeleteFileA(log.c_str());
}

// The main thread plays the video to its end, answering nothing meanwhile,
// then goes on.
TEST_F(OrvantaAlerts, VideoAlertPlaysToItsEndThenReturns) {
    char video[MAX_PATH];
    GetFullPathNameA("tests\\fixtures\\short.avi", MAX_PATH, video, nullptr);
    ASSERT_NE(GetFileAttributesA(video), INVALID_FILE_ATTRIBUTES) << video;
    SetAlertType(3, 0);
    driver::SetString("AName", video);
    const HWND main = StartOrvanta();
    PostMessageA(main, kAlertMessage, 0, 0);
    ASSERT_TRUE(
        driver::WaitUntil([] { return driver::VideoAlertWindow() != nullptr; }, kShowTimeoutMs));
    EXPECT_FALSE(driver::Responds(main, 300)) << "busy playing";
    EXPECT_TRUE(driver::Responds(main, 15000));
    EXPECT_TRUE(
        driver::WaitUntil([] { return driver::VideoAlertWindow() == nullptr; }, kShowTimeoutMs))
        << "the device is closed after playing";
    EXPECT_FALSE(orvanta().HasExited());
}

}  // namespace
