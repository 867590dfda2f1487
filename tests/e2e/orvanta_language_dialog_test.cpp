// The language dialog of the real Orvanta.exe: "Set" makes the checked
// language current and stores it; "Cancel" and the close box change nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program_driver.h"
#include "resources/resource.h"
#include "settings_dialogs.h"

namespace {

using driver::TestWindow;

// The caption by which the language dialog is found among the program's windows once the command
// is posted.
constexpr char kCaption[] = "Clock Language Settings";
constexpr DWORD kShowTimeoutMs = 10000;
constexpr DWORD kClockFollowsMs = 15000;
// The text the test window's title carries between "Days" and the day name; WaitForDayName builds
// the whole expected title from it.
const std::wstring kClockStart = L"     ~    ";

// In the order the buttons stand: their ids are not in that order.
constexpr int kLanguageButtons[] = {
    IDC_LANGUAGE_DUTCH,     IDC_LANGUAGE_ENGLISH, IDC_LANGUAGE_FRENCH,
    IDC_LANGUAGE_GERMAN,    IDC_LANGUAGE_GREEK,   IDC_LANGUAGE_ITALIAN,
    IDC_LANGUAGE_NORWEGIAN, IDC_LANGUAGE_SPANISH, IDC_LANGUAGE_SWEDISH,
};

// Indexed by SYSTEMTIME::wDayOfWeek, which counts from Sunday as 0, so Sunday comes first here.
const wchar_t* const kEnglishDays[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                       L"Thursday", L"Friday", L"Saturday"};
const wchar_t* const kNorwegianDays[] = {L"S\u00F8ndag", L"Mandag", L"Tirsdag",    L"Onsdag",
                                         L"Torsdag",     L"Fredag", L"L\u00F8rdag"};

using e2e::Click;

HWND OpenDialog(const driver::Orvanta& orvanta) {
    return e2e::OpenDialog(orvanta.MainWindow(), orvanta::kCmdLanguageSettings, kCaption);
}

// True once the handle no longer names any window; false if it still does after kShowTimeoutMs.
bool WaitUntilGone(HWND window) {
    return driver::WaitUntil([&] { return !IsWindow(window); }, kShowTimeoutMs);
}

// The ids of the checked language buttons.
std::vector<int> CheckedButtons(HWND dialog) {
    std::vector<int> checked;
    // Ids come out in kLanguageButtons order, so a result can be compared with a one-element
    // vector.
    for (int id : kLanguageButtons) {
        if (SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED) {
            checked.push_back(id);
        }
    }
    return checked;
}

// Polls the test window's title until it is "Days", kClockStart, today's day name and a blank; on
// a Wednesday wDayOfWeek is 3, so days[3] is read. The time is read on each poll, so a day change
// during the wait is followed.
bool WaitForDayName(TestWindow& window, const wchar_t* const (&days)[7], DWORD timeoutMs) {
    window.BringToFront();
    return driver::WaitUntil(
        [&] {
            SYSTEMTIME now;
            GetLocalTime(&now);
            return window.Title() == L"Days" + kClockStart + days[now.wDayOfWeek] + L" ";
        },
        timeoutMs);
}

class LanguageDialog : public FreshSettingsTest {
  protected:
    // Stored after the fresh settings but before any test constructs driver::Orvanta, so every
    // program run reads the "day" layout.
    void SetUp() override {
        FreshSettingsTest::SetUp();
        driver::SetString("Layout", "day");
    }
};

TEST_F(LanguageDialog, NorwegianSetStoresSixAndTheClockFollows) {
    TestWindow window(L"Days");
    driver::Orvanta orvanta;
    // Fresh settings show English day names before any language is chosen.
    ASSERT_TRUE(WaitForDayName(window, kEnglishDays, kShowTimeoutMs));
    HWND dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(CheckedButtons(dialog), std::vector<int>{IDC_LANGUAGE_ENGLISH});

    Click(dialog, IDC_LANGUAGE_NORWEGIAN);
    EXPECT_EQ(CheckedButtons(dialog), std::vector<int>{IDC_LANGUAGE_NORWEGIAN})
        << "the nine buttons are one group";
    Click(dialog, IDC_LANGUAGE_SET);
    ASSERT_TRUE(WaitUntilGone(dialog));
    // 6 is Norwegian's zero-based place in kLanguageButtons.
    EXPECT_EQ(driver::GetDword("Language"), 6u);
    EXPECT_EQ(driver::GetDword("VistaAero"), 1u) << "the whole general group is stored";
    EXPECT_TRUE(WaitForDayName(window, kNorwegianDays, kClockFollowsMs));

    // Reopening shows that the stored choice is what the dialog checks next time.
    dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(CheckedButtons(dialog), std::vector<int>{IDC_LANGUAGE_NORWEGIAN});
}

TEST_F(LanguageDialog, CancelAndTheCloseBoxChangeNothing) {
    TestWindow window(L"Days");
    driver::Orvanta orvanta;
    // Cancel runs first, then the close box, in one program run; each reopening also shows the
    // dialog guard was released.
    for (bool closeBox : {false, true}) {
        const HWND dialog = OpenDialog(orvanta);
        ASSERT_NE(dialog, nullptr) << "the guard was released";
        Click(dialog, IDC_LANGUAGE_FRENCH);
        if (closeBox) {
            PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else {
            Click(dialog, IDC_LANGUAGE_CANCEL);
        }
        ASSERT_TRUE(WaitUntilGone(dialog));
        // nullopt means no value was ever written, since fresh settings start without one.
        EXPECT_EQ(driver::GetDword("Language"), std::nullopt);
        EXPECT_TRUE(WaitForDayName(window, kEnglishDays, kClockFollowsMs));
    }
    const HWND dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(CheckedButtons(dialog), std::vector<int>{IDC_LANGUAGE_ENGLISH});
}

// Keys reach the modeless dialog as they would on Windows: Enter presses
// the default button, "C&ancel".
TEST_F(LanguageDialog, EnterPressesCancel) {
    driver::Orvanta orvanta;
    const HWND dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    const HWND norwegian = GetDlgItem(dialog, IDC_LANGUAGE_NORWEGIAN);
    Click(dialog, IDC_LANGUAGE_NORWEGIAN);
    PostMessageW(norwegian, WM_KEYDOWN, VK_RETURN, 1);
    // 0xC0000001 sets the previous-state and transition bits with a repeat count of 1, as a real
    // key release carries.
    PostMessageW(norwegian, WM_KEYUP, VK_RETURN, 0xC0000001);
    ASSERT_TRUE(WaitUntilGone(dialog));
    EXPECT_EQ(driver::GetDword("Language"), std::nullopt);
}

// A stored number outside the table checks nothing; "Set" then keeps it and
// still stores the general group.
TEST_F(LanguageDialog, UnknownStoredLanguageChecksNothingAndSetKeepsIt) {
    // Stored before the program starts, so it is read at startup.
    driver::SetDword("Language", 12);
    TestWindow window(L"Days");
    driver::Orvanta orvanta;
    const HWND dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(CheckedButtons(dialog).empty());
    Click(dialog, IDC_LANGUAGE_SET);
    ASSERT_TRUE(WaitUntilGone(dialog));
    // The out-of-table value survives "Set" unchanged, and the day names stay English.
    EXPECT_EQ(driver::GetDword("Language"), 12u);
    EXPECT_EQ(driver::GetDword("VistaAero"), 1u) << "the general group is stored all the same";
    EXPECT_TRUE(WaitForDayName(window, kEnglishDays, kClockFollowsMs));
}

}  // namespace
