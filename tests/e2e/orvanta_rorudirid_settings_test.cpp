// "Clock Rorudirid Settings" in the real Orvanta.exe: the action a double
// click on the tray icon runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program/main_window_messages.h"
#include "program_driver.h"
#include "resources/resource.h"
#include "settings_dialogs.h"

namespace {

using e2e::kDialogTimeoutMs;

constexpr char kCaption[] = "Clock Rorudirid Settings";
constexpr wchar_t kShutDownQuestion[] = L"Shut Computer Down Now?";
constexpr DWORD kNothingHappensMs = 1000;
constexpr int kActionButtons[] = {
    IDC_RORUDIRID_CALENDAR,  IDC_RORUDIRID_ALERTS,       IDC_RORUDIRID_COLORS,
    IDC_RORUDIRID_FORMAT,    IDC_RORUDIRID_HIDE_DESKTOP, IDC_RORUDIRID_COPY_TIME,
    IDC_RORUDIRID_SHUT_DOWN, IDC_RORUDIRID_TEST_ALERT,
};

class RorudiridSettings : public FreshSettingsTest {
  protected:
    void SetUp() override {
        FreshSettingsTest::SetUp();
        orvanta_.emplace();
    }

    HWND Open() {
        return e2e::OpenDialog(orvanta_->MainWindow(), orvanta::kCmdRorudiridSettings, kCaption);
    }

    // The buttons that show selected, as QCtype numbers.
    std::vector<int> SelectedActions(HWND dialog) {
        std::vector<int> selected;
        for (int i = 0; i < 8; ++i) {
            if (e2e::IsChecked(dialog, kActionButtons[i])) selected.push_back(i + 1);
        }
        return selected;
    }

    // Double-clicks the tray icon; with action 7 the program asks first, and
    // No does nothing.
    bool DoubleClickAsksToShutDown() {
        PostMessageA(orvanta_->MainWindow(), orvanta::kTrayMessage, 0, WM_LBUTTONDBLCLK);
        const HWND box = driver::WaitForMessageBox(orvanta_->Id(), nullptr, kDialogTimeoutMs);
        if (!box) return false;
        const bool asked = driver::MessageBoxText(box) == kShutDownQuestion;
        PostMessageA(box, WM_COMMAND, IDNO, 0);
        driver::WaitUntil([&] { return !IsWindow(box); }, kDialogTimeoutMs);
        return asked;
    }

    std::optional<driver::Orvanta> orvanta_;
};

// "S&et" stores the chosen action and the next double click runs it;
// "C&ancel" leaves the action as it was.
TEST_F(RorudiridSettings, SetChoosesTheDoubleClickActionAndCancelKeepsIt) {
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(SelectedActions(dialog).empty()) << "QCtype 0 has no button";
    e2e::Click(dialog, IDC_RORUDIRID_SHUT_DOWN);
    ASSERT_TRUE(e2e::CloseWith(dialog, IDC_RORUDIRID_SET));
    EXPECT_EQ(driver::GetDword("QCtype"), 7u);
    EXPECT_TRUE(DoubleClickAsksToShutDown());

    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SelectedActions(dialog), std::vector<int>{7});
    e2e::Click(dialog, IDC_RORUDIRID_COPY_TIME);
    ASSERT_TRUE(e2e::CloseWith(dialog, IDC_RORUDIRID_CANCEL));
    driver::PumpFor(kNothingHappensMs);
    EXPECT_EQ(driver::GetDword("QCtype"), 7u);
    EXPECT_TRUE(DoubleClickAsksToShutDown()) << "the action is still 7";
}

// Each button stands for its own action: stored by "S&et", shown again on
// opening, and only that one.
TEST_F(RorudiridSettings, EachButtonStoresAndShowsItsAction) {
    for (int action = 1; action <= 8; ++action) {
        SCOPED_TRACE(testing::Message() << "action " << action);
        HWND dialog = Open();
        ASSERT_NE(dialog, nullptr);
        e2e::Click(dialog, kActionButtons[action - 1]);
        ASSERT_TRUE(e2e::CloseWith(dialog, IDC_RORUDIRID_SET));
        EXPECT_EQ(driver::GetDword("QCtype"), static_cast<DWORD>(action));
        dialog = Open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(SelectedActions(dialog), std::vector<int>{action});
        ASSERT_TRUE(e2e::CloseWithCloseBox(dialog));
    }
}

}  // namespace
