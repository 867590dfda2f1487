// The speaking clock's switches "Speak The Time (Male)" and "(Female)" and
// its "Speak Time" dialog in the real Orvanta.exe. Wine keeps a menu out of
// other processes' reach, so the check marks show in what the switches do:
// choosing a marked voice switches the clock off, an unmarked one switches
// it on and opens "Speak Time". When the time is spoken is checked from
// outside the program by speaking_clock_on_time.sh.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program_driver.h"
#include "resources/resource.h"
#include "settings_dialogs.h"

namespace {

using e2e::kDialogTimeoutMs;

constexpr char kSpeakTime[] = "Speak Time";
constexpr char kRorudirid[] = "Clock Rorudirid Settings";
constexpr DWORD kNothingHappensMs = 1000;

bool WaitForSpeakT(DWORD value) {
    return driver::WaitUntil([&] { return driver::GetDword("SpeakT") == value; }, kDialogTimeoutMs);
}

class SpeakingClock : public FreshSettingsTest {
  protected:
    // Chooses a switch and checks what it did: the stored voice, and whether
    // one more "Speak Time" opened.
    void Choose(WORD command, DWORD speakT, bool opensSpeakTime) {
        const size_t before = e2e::OrvantaDialogs(kSpeakTime).size();
        PostMessageA(orvanta_->MainWindow(), WM_COMMAND, command, 0);
        ASSERT_TRUE(WaitForSpeakT(speakT)) << "SpeakT " << speakT;
        if (opensSpeakTime) {
            EXPECT_TRUE(e2e::WaitForDialogCount(kSpeakTime, before + 1));
        } else {
            driver::PumpFor(kNothingHappensMs);
            EXPECT_EQ(e2e::OrvantaDialogs(kSpeakTime).size(), before);
        }
    }

    std::optional<driver::Orvanta> orvanta_;
};

// After the female voice and then the male one, only the male item is
// marked: choosing it again switches off, and the female one switches on.
TEST_F(SpeakingClock, ChoosingTheOtherVoiceMovesTheMarkAndTheMarkedOneSwitchesOff) {
    orvanta_.emplace();
    Choose(orvanta::kCmdSpeakFemale, 2, true);
    Choose(orvanta::kCmdSpeakMale, 1, true);
    Choose(orvanta::kCmdSpeakMale, 0, false);
    Choose(orvanta::kCmdSpeakFemale, 2, true);
    Choose(orvanta::kCmdSpeakFemale, 0, false);
}

// At start the stored voice's item is marked; a SpeakT without a voice
// marks neither.
TEST_F(SpeakingClock, TheStoredVoiceIsMarkedAtStart) {
    const struct {
        DWORD stored;
        WORD command;
        DWORD speakT;
        bool opensSpeakTime;
    } cases[] = {
        {1, orvanta::kCmdSpeakMale, 0, false},  {2, orvanta::kCmdSpeakFemale, 0, false},
        {2, orvanta::kCmdSpeakMale, 1, true},   {3, orvanta::kCmdSpeakMale, 1, true},
        {3, orvanta::kCmdSpeakFemale, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "stored SpeakT " << c.stored << ", command " << c.command);
        driver::SetDword("SpeakT", c.stored);
        orvanta_.emplace();
        Choose(c.command, c.speakT, c.opensSpeakTime);
        ASSERT_TRUE(orvanta_->Exit());
        orvanta_.reset();
    }
}

// "Close" stores the chosen interval, and so do the close box and Escape:
// the dialog has no Cancel. The next "Speak Time" shows it.
TEST_F(SpeakingClock, EveryWayOutStoresTheInterval) {
    driver::SetDword("SpeakS", 2);
    orvanta_.emplace();
    const HWND main = orvanta_->MainWindow();
    HWND dialog = e2e::OpenDialog(main, orvanta::kCmdSpeakMale, kSpeakTime);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(e2e::IsChecked(dialog, IDC_SPEAK_EACH_QUARTER_HOUR));
    EXPECT_FALSE(e2e::IsChecked(dialog, IDC_SPEAK_EACH_HOUR));
    e2e::Click(dialog, IDC_SPEAK_EACH_HALF_HOUR);
    ASSERT_TRUE(e2e::CloseWith(dialog, IDC_SPEAK_CLOSE));
    EXPECT_EQ(driver::GetDword("SpeakS"), 1u);

    // Off, then on again for another dialog.
    Choose(orvanta::kCmdSpeakMale, 0, false);
    dialog = e2e::OpenDialog(main, orvanta::kCmdSpeakMale, kSpeakTime);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(e2e::IsChecked(dialog, IDC_SPEAK_EACH_HALF_HOUR));
    e2e::Click(dialog, IDC_SPEAK_EACH_HOUR);
    ASSERT_TRUE(e2e::CloseWithCloseBox(dialog));
    EXPECT_EQ(driver::GetDword("SpeakS"), 0u) << "the close box";

    dialog = e2e::OpenDialog(main, orvanta::kCmdSpeakFemale, kSpeakTime);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(e2e::IsChecked(dialog, IDC_SPEAK_EACH_HOUR)) << "kept in memory too";
    e2e::Click(dialog, IDC_SPEAK_EACH_QUARTER_HOUR);
    ASSERT_TRUE(driver::BringToFront(dialog));
    driver::PressKeys({VK_ESCAPE});
    ASSERT_TRUE(e2e::WaitUntilGone(dialog));
    EXPECT_EQ(driver::GetDword("SpeakS"), 2u) << "Escape";
}

// "Speak Time" has no transparency controls but takes the stored setting.
TEST_F(SpeakingClock, SpeakTimeTakesTheStoredTransparency) {
    driver::SetDword("Trans", 1);
    driver::SetDword("Track", 190);
    orvanta_.emplace();
    const HWND dialog = e2e::OpenDialog(orvanta_->MainWindow(), orvanta::kCmdSpeakMale, kSpeakTime);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(e2e::LayeredAlpha(dialog), 190);
}

// "Speak Time" opens beside a guarded dialog, and its closing leaves that
// dialog's guard set.
TEST_F(SpeakingClock, SpeakTimeNeitherWaitsForNorReleasesTheDialogGuard) {
    orvanta_.emplace();
    const HWND main = orvanta_->MainWindow();
    const HWND rorudirid = e2e::OpenDialog(main, orvanta::kCmdRorudiridSettings, kRorudirid);
    ASSERT_NE(rorudirid, nullptr);
    const HWND speakTime = e2e::OpenDialog(main, orvanta::kCmdSpeakMale, kSpeakTime);
    ASSERT_NE(speakTime, nullptr);
    ASSERT_TRUE(e2e::CloseWith(speakTime, IDC_SPEAK_CLOSE));

    PostMessageA(main, WM_COMMAND, orvanta::kCmdRorudiridSettings, 0);
    driver::PumpFor(kNothingHappensMs);
    EXPECT_EQ(e2e::OrvantaDialogs(kRorudirid).size(), 1u) << "the guard is still set";

    ASSERT_TRUE(e2e::CloseWith(rorudirid, IDC_RORUDIRID_CANCEL));
    EXPECT_NE(e2e::OpenDialog(main, orvanta::kCmdRorudiridSettings, kRorudirid), nullptr);
}

}  // namespace
