// "System Shutdown Time" in the real Orvanta.exe: arming and disarming the
// shutdown time, with real keys where a person uses keys. A shutdown ends
// the whole Wine session, so shutdown_session.cpp runs the shutdowns
// themselves in a prefix of its own; every time armed here lies hours away.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program_driver.h"
#include "resources/resource.h"
#include "settings_dialogs.h"

namespace {

using e2e::ControlText;
using e2e::kDialogTimeoutMs;

constexpr char kCaption[] = "System Shutdown Time";
constexpr wchar_t kInvalidTime[] = L"Shut down time appears invalid.";
constexpr DWORD kNothingHappensMs = 1000;

// The time twelve hours from now as the 24-hour clock writes it ("17:05"):
// valid, and never due while a test runs.
std::string TwelveHoursAway() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[8];
    std::snprintf(text, sizeof text, "%d:%02d", (now.wHour + 12) % 24, now.wMinute);
    return text;
}

// "12:42 AM" or "12:42 PM", whichever lies six hours away or more: a time
// as people write it, eight characters.
std::string TwelveFortyTwoAway() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wHour < 6 || now.wHour >= 18 ? "12:42 PM" : "12:42 AM";
}

class ShutdownTime : public FreshSettingsTest {
  protected:
    // The 24-hour clock unless a test says otherwise.
    void SetUp() override {
        FreshSettingsTest::SetUp();
        UseClock(true);
    }

    static void UseClock(bool twentyFour) {
        driver::SetDword("HFormat", twentyFour ? 1 : 0);
        driver::SetDword("AmPmCase", twentyFour ? 2 : 1);
    }

    void StartWith(DWORD armed, const std::string& time) {
        driver::SetDword("SDown", armed);
        driver::SetString("STime", time);
        ASSERT_NE(StartOrvanta(), nullptr);
    }

    HWND Open() { return e2e::OpenDialog(MainWindow(), orvanta::kCmdShutdownTime, kCaption); }

    static HWND Edit(HWND dialog) { return GetDlgItem(dialog, IDC_SHUTDOWN_TIME); }
    static std::string Shown(HWND dialog) { return ControlText(dialog, IDC_SHUTDOWN_TIME); }
    static void Replace(HWND dialog, const std::string& text) {
        e2e::SetText(dialog, IDC_SHUTDOWN_TIME, text);
    }
    // Keys for the dialog, which must be in front to get them.
    static void Press(HWND dialog, WORD key) {
        ASSERT_TRUE(driver::BringToFront(dialog));
        driver::PressKeys({key});
    }
    // What is stored, and what the next opening shows of the time in memory.
    void ExpectShutdown(DWORD armed, const std::string& time) {
        EXPECT_EQ(driver::GetDword("SDown"), armed);
        EXPECT_EQ(e2e::StoredText("STime"), time);
        const HWND dialog = Open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Shown(dialog), time);
        ASSERT_TRUE(e2e::CloseWithCloseBox(dialog));
    }
};

// Typed as people write it, in small letters: the edit shows capitals and
// takes eight characters; Enter sets the time without its blank. The dialog
// opens only once at a time.
TEST_F(ShutdownTime, TimeTypedWithABlankIsSetByEnter) {
    UseClock(false);
    ASSERT_NE(StartOrvanta(), nullptr);
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown(dialog), "");
    PostMessageA(MainWindow(), WM_COMMAND, orvanta::kCmdShutdownTime, 0);
    driver::PumpFor(kNothingHappensMs);
    EXPECT_EQ(e2e::OrvantaDialogs(kCaption).size(), 1u) << "under the dialog guard";

    std::string typed = TwelveFortyTwoAway();
    e2e::Type(Edit(dialog), (typed + "1").c_str());
    for (char& c : typed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(Shown(dialog), typed) << "eight characters at most";
    Press(dialog, VK_RETURN);
    ASSERT_TRUE(e2e::WaitUntilGone(dialog));
    typed.erase(typed.find(' '), 1);
    ExpectShutdown(1, typed);
}

// A time no minute of the day can match is refused with the message, and
// nothing changes: the armed shutdown stays armed, stored and in memory.
TEST_F(ShutdownTime, TimeThatCanNeverComeIsRefusedAndChangesNothing) {
    const struct {
        bool twentyFour;
        const char* typed;
    } cases[] = {
        {true, "ab:cd"},   {true, "13:75"},  {true, "5:00 AM"}, {true, "5 00"},
        {false, "12:42A"}, {false, "17:00"}, {false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + (c.twentyFour ? "\", 24-hour" : "\", 12-hour"));
        UseClock(c.twentyFour);
        std::string armed = c.twentyFour ? TwelveHoursAway() : TwelveFortyTwoAway();
        armed.erase(std::remove(armed.begin(), armed.end(), ' '), armed.end());
        StartWith(1, armed);
        const HWND dialog = Open();
        ASSERT_NE(dialog, nullptr);
        Replace(dialog, c.typed);
        driver::PostClick(GetDlgItem(dialog, IDC_SHUTDOWN_SET));
        const HWND box = driver::WaitForMessageBox(orvanta().Id(), dialog, kDialogTimeoutMs);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(driver::MessageBoxText(box), kInvalidTime);
        EXPECT_EQ(driver::WindowText(box), L"Error") << "the system's own caption";
        EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
        ASSERT_TRUE(driver::AnswerOk(box));
        driver::PumpFor(kNothingHappensMs);
        EXPECT_TRUE(IsWindow(dialog) && IsWindowVisible(dialog)) << "open for another try";
        ASSERT_TRUE(e2e::CloseWithCloseBox(dialog));
        ExpectShutdown(1, armed);
    }
}

// Escape leaves the dialog as it was found, whatever was typed; Enter does
// the same while the time is the one it showed, so a time that an earlier
// "C&ancel" left in the box is not armed by it.
TEST_F(ShutdownTime, EscapeAndEnterWithoutAChangeLeaveTheShutdownAsItWas) {
    const std::string time = TwelveHoursAway();
    const struct {
        DWORD armed;
        const char* typed;  // before the key
        WORD key;
    } cases[] = {
        {1, "1:00", VK_ESCAPE},
        {1, "", VK_ESCAPE},
        {0, nullptr, VK_RETURN},
        {0, nullptr, VK_ESCAPE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.armed ? "armed" : "disarmed") << ", "
                                        << (c.key == VK_ESCAPE ? "Escape" : "Enter"));
        StartWith(c.armed, time);
        const HWND dialog = Open();
        ASSERT_NE(dialog, nullptr);
        if (c.typed) Replace(dialog, c.typed);
        Press(dialog, c.key);
        ASSERT_TRUE(e2e::WaitUntilGone(dialog));
        ExpectShutdown(c.armed, time);
    }
}

// "Shutdown my computer now!" is reached by Tab from the time and pressed by
// Enter: it asks first, and "No" leaves everything as it was.
TEST_F(ShutdownTime, ShutdownNowAsksFirst) {
    StartWith(0, "");
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(driver::BringToFront(dialog));
    PostMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Edit(dialog)), TRUE);
    ASSERT_TRUE(driver::WaitUntil([&] { return driver::FocusIn(dialog) == Edit(dialog); },
                                  kDialogTimeoutMs));
    Press(dialog, VK_TAB);
    const HWND now = GetDlgItem(dialog, IDC_SHUTDOWN_NOW);
    ASSERT_TRUE(
        driver::WaitUntil([&] { return driver::FocusIn(dialog) == now; }, kDialogTimeoutMs));
    Press(dialog, VK_RETURN);
    const HWND box = driver::WaitForMessageBox(orvanta().Id(), dialog, kDialogTimeoutMs);
    ASSERT_NE(box, nullptr) << "shut down without a question";
    EXPECT_EQ(driver::MessageBoxText(box), L"Shut Computer Down Now?");
    EXPECT_EQ(driver::WindowText(box), L"Orvanta Pro 7.2");
    ASSERT_TRUE(driver::Answer(box, IDNO));
    driver::PumpFor(kNothingHappensMs);
    EXPECT_FALSE(orvanta().HasExited());
    EXPECT_TRUE(IsWindow(dialog));
}

// "C&ancel" disarms an armed time and stores the text exactly as typed.
TEST_F(ShutdownTime, CancelDisarmsAndStoresTheTextAsTyped) {
    StartWith(1, TwelveHoursAway());
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Replace(dialog, "6 30PM");
    ASSERT_TRUE(e2e::CloseWith(dialog, IDC_SHUTDOWN_CANCEL));
    ExpectShutdown(0, "6 30PM");
}

// The close box changes nothing: the armed time is back in memory, as the
// next opening shows, and nothing is stored, even what was typed.
TEST_F(ShutdownTime, CloseBoxKeepsTheArmedTime) {
    const std::string time = TwelveHoursAway();
    StartWith(1, time);
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Replace(dialog, "7:45");
    ASSERT_TRUE(e2e::CloseWithCloseBox(dialog));
    ExpectShutdown(1, time);
}

}  // namespace
