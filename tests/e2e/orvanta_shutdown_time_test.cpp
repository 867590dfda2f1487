// "System Shutdown Time" in the real Orvanta.exe: arming and disarming the
// shutdown time. Its immediate shutdown ends the whole Wine session, so
// shutdown_session.cpp presses that button in a prefix of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program_driver.h"
#include "resources/resource.h"
#include "settings_dialogs.h"

namespace {

using e2e::ControlText;
using e2e::kDialogTimeoutMs;

constexpr char kCaption[] = "System Shutdown Time";
constexpr DWORD kNothingHappensMs = 1000;

class ShutdownTime : public FreshSettingsTest {
  protected:
    // With the 24-hour clock and no AM/PM, a time typed as "5:00PM" can
    // never come due: an armed time must not shut the test session down.
    void SetUp() override {
        FreshSettingsTest::SetUp();
        driver::SetDword("HFormat", 1);
        driver::SetDword("AmPmCase", 2);
    }

    void StartArmedAt(const char* time) {
        driver::SetDword("SDown", 1);
        driver::SetString("STime", time);
        orvanta_.emplace();
    }

    HWND Open() {
        return e2e::OpenDialog(orvanta_->MainWindow(), orvanta::kCmdShutdownTime, kCaption);
    }

    static HWND Edit(HWND dialog) { return GetDlgItem(dialog, IDC_SHUTDOWN_TIME); }
    static std::string Shown(HWND dialog) { return ControlText(dialog, IDC_SHUTDOWN_TIME); }
    static void Replace(HWND dialog, const char* text) {
        SendMessageA(Edit(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }

    std::optional<driver::Orvanta> orvanta_;
};

// The edit turns letters into capitals and takes seven characters; "S&et"
// arms the time, and the dialog opens only once at a time.
TEST_F(ShutdownTime, TypedTimeShowsInCapitalsAndSetArmsIt) {
    orvanta_.emplace();
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown(dialog), "");
    PostMessageA(orvanta_->MainWindow(), WM_COMMAND, orvanta::kCmdShutdownTime, 0);
    driver::PumpFor(kNothingHappensMs);
    EXPECT_EQ(e2e::OrvantaDialogs(kCaption).size(), 1u) << "under the dialog guard";

    e2e::Type(Edit(dialog), "5:00pm");
    EXPECT_EQ(Shown(dialog), "5:00PM");
    e2e::Type(Edit(dialog), "12");
    EXPECT_EQ(Shown(dialog), "5:00PM1") << "seven characters at most";
    e2e::Type(Edit(dialog), "\b");
    ASSERT_TRUE(e2e::CloseWith(dialog, IDC_SHUTDOWN_SET));
    EXPECT_EQ(e2e::StoredText("STime"), "5:00PM");
    EXPECT_EQ(driver::GetDword("SDown"), 1u);

    dialog = Open();
    ASSERT_NE(dialog, nullptr) << "the guard was released";
    EXPECT_EQ(Shown(dialog), "5:00PM");
}

// A time without ":" is refused with a message and stored disarmed, as
// typed but without blanks; the dialog stays open.
TEST_F(ShutdownTime, TimeWithoutColonIsRefusedAndDisarms) {
    StartArmedAt("5:00PM");
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown(dialog), "5:00PM");
    Replace(dialog, "5 00PM");
    driver::PostClick(GetDlgItem(dialog, IDC_SHUTDOWN_SET));
    const HWND box = driver::WaitForMessageBox(orvanta_->Id(), dialog, kDialogTimeoutMs);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(driver::MessageBoxText(box), L"Shut down time appears invalid.");
    EXPECT_EQ(driver::WindowText(box), L"Error") << "the system's own caption";
    EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
    ASSERT_TRUE(driver::AnswerOk(box));

    EXPECT_TRUE(driver::WaitUntil([] { return driver::GetDword("SDown") == 0u; }, kDialogTimeoutMs));
    EXPECT_EQ(e2e::StoredText("STime"), "500PM");
    driver::PumpFor(kNothingHappensMs);
    EXPECT_TRUE(IsWindow(dialog) && IsWindowVisible(dialog)) << "open for another try";
}

// "C&ancel" disarms an armed time and stores the text exactly as typed.
TEST_F(ShutdownTime, CancelDisarmsAndStoresTheTextAsTyped) {
    StartArmedAt("5:00PM");
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Replace(dialog, "6 30PM");
    ASSERT_TRUE(e2e::CloseWith(dialog, IDC_SHUTDOWN_CANCEL));
    EXPECT_EQ(driver::GetDword("SDown"), 0u);
    EXPECT_EQ(e2e::StoredText("STime"), "6 30PM");

    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown(dialog), "6 30PM");
}

// The close box changes nothing: the armed time is back in memory, as the
// next opening shows, and nothing is stored, even what was typed.
TEST_F(ShutdownTime, CloseBoxKeepsTheArmedTime) {
    StartArmedAt("5:00PM");
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Replace(dialog, "7:45PM");
    ASSERT_TRUE(e2e::CloseWithCloseBox(dialog));

    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown(dialog), "5:00PM");
    EXPECT_EQ(driver::GetDword("SDown"), 1u);
    EXPECT_EQ(e2e::StoredText("STime"), "5:00PM");
}

}  // namespace
