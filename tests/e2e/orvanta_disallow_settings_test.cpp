// "Clock Disallow Settings" in the real Orvanta.exe: taking the class of the
// window the clock looked at last, storing the list, the clock leaving those
// windows alone, and closing without storing.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program_driver.h"
#include "resources/resource.h"
#include "settings_dialogs.h"

namespace {

using driver::TestWindow;

constexpr char kCaption[] = "Clock Disallow Settings";
const std::wstring kMarker = L"     ~";
constexpr DWORD kStampTimeoutMs = 10000;
// Long enough for a clock with seconds to change its stamp twice.
constexpr DWORD kSecondsChangeMs = 2500;

HWND OpenDisallowSettings(const driver::Orvanta& orvanta) {
    return e2e::OpenDialog(orvanta.MainWindow(), orvanta::kCmdDisallowSettings, kCaption);
}

bool IsStamped(const TestWindow& window) {
    return window.Title().find(kMarker) != std::wstring::npos;
}

// With seconds shown, a window the clock stamps gets a new title every second.
bool StampKeepsChanging(const TestWindow& window) {
    if (!driver::WaitUntil([&] { return IsStamped(window); }, kStampTimeoutMs)) return false;
    const std::wstring first = window.Title();
    return driver::WaitUntil([&] { return window.Title() != first; }, kStampTimeoutMs);
}

class DisallowSettings : public FreshSettingsTest {};

// The clock looked at the test window last before the dialog opened; "Get
// Application 2" offers its class in place of a longer name, Save stores it
// in the whole 128 bytes with nothing of the longer name after it, and from
// then on the clock leaves that window's title alone (the stamp it had is
// taken out) while other windows keep theirs changing.
TEST_F(DisallowSettings, GetApplicationTakesTheLastWindowAndSaveDisallowsIt) {
    const std::string kClass = "DisallowedByTheDialog";
    driver::SetDword("SecFlag", 1);
    driver::SetString("AppName2", "AnEarlierAndMuchLongerWindowClassName");
    driver::Orvanta orvanta;
    TestWindow target(L"Target", WS_OVERLAPPEDWINDOW, L"DisallowedByTheDialog");
    TestWindow other(L"Other");
    target.BringToFront();
    ASSERT_TRUE(StampKeepsChanging(target));

    const HWND dialog = OpenDisallowSettings(orvanta);
    ASSERT_NE(dialog, nullptr);
    e2e::Click(dialog, IDC_DISALLOW_GET_APP2);
    EXPECT_EQ(driver::WindowText(GetDlgItem(dialog, IDC_DISALLOW_APP_NAME2)),
              L"DisallowedByTheDialog");
    EXPECT_EQ(driver::WindowText(GetDlgItem(dialog, IDC_DISALLOW_APP_NAME1)), L"");
    ASSERT_TRUE(e2e::CloseWith(dialog, IDC_DISALLOW_SAVE));

    const auto stored = e2e::GetStoredValue("AppName2");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(stored->bytes, kClass + std::string(128 - kClass.size(), '\0'));
    const auto empty = e2e::GetStoredValue("AppName1");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->bytes, std::string(128, '\0'));

    target.BringToFront();
    driver::PumpFor(kSecondsChangeMs);
    EXPECT_EQ(target.Title(), L"Target") << "the clock no longer touches the disallowed window";

    other.BringToFront();
    EXPECT_TRUE(StampKeepsChanging(other));
}

// Cancel and the close box discard what was typed: the stored names stay as
// they are, and so do the names in memory, which the next opening shows.
TEST_F(DisallowSettings, CancelAndTheCloseBoxKeepTheStoredNames) {
    driver::SetString("AppName1", "KeptClass");
    driver::Orvanta orvanta;
    const struct {
        const char* what;
        bool closeBox;
    } cases[] = {{"Cancel", false}, {"close box", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND dialog = OpenDisallowSettings(orvanta);
        ASSERT_NE(dialog, nullptr);
        const HWND first = GetDlgItem(dialog, IDC_DISALLOW_APP_NAME1);
        EXPECT_EQ(driver::WindowText(first), L"KeptClass");
        SendMessageW(first, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"TypedClass"));
        SendMessageW(GetDlgItem(dialog, IDC_DISALLOW_APP_NAME3), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(L"AnotherClass"));
        if (c.closeBox) {
            PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(dialog); }, kStampTimeoutMs));
        } else {
            ASSERT_TRUE(e2e::CloseWith(dialog, IDC_DISALLOW_CANCEL));
        }
        const auto stored = e2e::GetStoredValue("AppName1");
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->bytes, std::string("KeptClass") + '\0');
        EXPECT_FALSE(e2e::GetStoredValue("AppName3").has_value());
    }
    const HWND dialog = OpenDisallowSettings(orvanta);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(driver::WindowText(GetDlgItem(dialog, IDC_DISALLOW_APP_NAME1)), L"KeptClass");
    EXPECT_EQ(driver::WindowText(GetDlgItem(dialog, IDC_DISALLOW_APP_NAME3)), L"");
    EXPECT_TRUE(e2e::CloseWith(dialog, IDC_DISALLOW_CANCEL));
}

// The user clicks another program's title bar, maximised over the whole
// screen, while the dialog is open: the dialog stays in front of it, so
// "Get Application" is still in reach.
TEST_F(DisallowSettings, StaysInFrontOfTheWindowTheUserClicks) {
    driver::Orvanta orvanta;
    const HWND dialog = OpenDisallowSettings(orvanta);
    ASSERT_NE(dialog, nullptr);
    TestWindow other(L"Maximised program");
    ShowWindow(other.Handle(), SW_MAXIMIZE);
    other.BringToFront();
    ASSERT_EQ(GetForegroundWindow(), other.Handle());
    RECT button;
    ASSERT_TRUE(GetWindowRect(GetDlgItem(dialog, IDC_DISALLOW_GET_APP1), &button));
    const POINT middle = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    EXPECT_TRUE(driver::WaitUntil(
        [&] { return GetAncestor(WindowFromPoint(middle), GA_ROOT) == dialog; }, kSecondsChangeMs))
        << "covered by the window the user clicked";
    EXPECT_TRUE(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(e2e::CloseWith(dialog, IDC_DISALLOW_CANCEL));
}

// This dialog shows the transparency the program holds and does not read the
// stored pair first: at start the program holds the defaults, and only a
// dialog that reads the pair (the calendar here) brings in what is stored.
TEST_F(DisallowSettings, ShowsTheTransparencyHeldInMemory) {
    driver::SetDword("Trans", 1);
    driver::SetDword("Track", 200);
    driver::Orvanta orvanta;
    const auto shownPair = [](HWND dialog) {
        return std::make_pair(
            e2e::IsChecked(dialog, IDC_DISALLOW_TRANSLUCENT),
            SendMessageA(GetDlgItem(dialog, IDC_DISALLOW_OPACITY), TBM_GETPOS, 0, 0));
    };

    HWND dialog = OpenDisallowSettings(orvanta);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shownPair(dialog), std::make_pair(false, LRESULT(220)));
    ASSERT_TRUE(e2e::CloseWith(dialog, IDC_DISALLOW_CANCEL));

    const HWND calendar =
        e2e::OpenDialog(orvanta.MainWindow(), orvanta::kCmdCalendar, "Popup Calendar");
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(e2e::CloseWith(calendar, IDC_CALENDAR_CLOSE));

    dialog = OpenDisallowSettings(orvanta);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shownPair(dialog), std::make_pair(true, LRESULT(200)));
    BYTE alpha = 0;
    DWORD flags = 0;
    EXPECT_TRUE(GetLayeredWindowAttributes(dialog, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 200);
    EXPECT_TRUE(e2e::CloseWith(dialog, IDC_DISALLOW_CANCEL));
}

}  // namespace
