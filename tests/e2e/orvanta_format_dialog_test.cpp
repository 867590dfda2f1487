// The clock format dialog of the real Orvanta.exe, its library of saved
// command strings and the library's editor, driven as a user's clicks and
// keys arrive; what they change is read from the registry and from the clock
// stamped into a test window's title.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program/main_window_messages.h"
#include "program_driver.h"
#include "resources/resource.h"
#include "settings_dialogs.h"

namespace {

using driver::TestWindow;

constexpr char kFormatCaption[] = "Clock Format Settings";
constexpr char kLibraryCaption[] = "Clock format strings";
constexpr char kEditorCaption[] = "Add clock format string";
const std::wstring kMarker = L"     ~";
// The clock string's leading spaces.
const std::wstring kClockStart = kMarker + L"    ";
constexpr DWORD kShowTimeoutMs = 10000;
// Ticks come ten times a second: a change shows well within this, even on a
// busy machine.
constexpr DWORD kClockFollowsMs = 15000;
constexpr DWORD kNothingHappensMs = 1000;

using e2e::Click;
using e2e::ControlText;
using e2e::IsChecked;
using e2e::IsEnabled;
using e2e::SetText;
using e2e::StoredValue;
using e2e::WaitForDialog;
using e2e::WaitUntilGone;

// A mouse double click on the entry, which stands at its place in a list
// scrolled to the top.
void DoubleClickEntry(HWND list, int index) {
    const int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    const LPARAM point = MAKELPARAM(4, height * index + height / 2);
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(list, WM_LBUTTONUP, 0, point);
    PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    PostMessageW(list, WM_LBUTTONUP, 0, point);
}

std::wstring Format(const wchar_t* format, int a, int b, int c = 0) {
    wchar_t text[32];
    swprintf(text, 32, format, a, b, c);
    return text;
}

// The time token as the clock shows it now.
std::wstring TwelveHourTime(const SYSTEMTIME& t) {
    const int hour = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
    return Format(L"%d:%02d", hour, t.wMinute) + (t.wHour < 12 ? L"AM" : L"PM");
}

std::wstring TwentyFourHourTime(const SYSTEMTIME& t) {
    return Format(L"%d:%02d", t.wHour, t.wMinute);
}

// Waits until the window's stamped clock is what `clock` makes of the time
// at that moment, so a minute that turns during the wait does no harm.
bool WaitForClock(TestWindow& window, const std::wstring& name,
                  std::wstring (*clock)(const SYSTEMTIME&), DWORD timeoutMs) {
    window.BringToFront();
    return driver::WaitUntil(
        [&] {
            SYSTEMTIME now;
            GetLocalTime(&now);
            return window.Title() == name + kClockStart + clock(now) + L" ";
        },
        timeoutMs);
}

class FormatDialog : public FreshSettingsTest {
  protected:
    static HWND Open(const driver::Orvanta& orvanta) {
        return e2e::OpenDialog(orvanta.MainWindow(), orvanta::kCmdFormatSettings, kFormatCaption);
    }
    static HWND OpenLibrary(HWND format) {
        driver::PostClick(GetDlgItem(format, IDC_FORMAT_GET_SAVED));
        return WaitForDialog(kLibraryCaption);
    }
    static HWND OpenEditor(HWND library) {
        driver::PostClick(GetDlgItem(library, IDC_LIBRARY_ADD));
        return WaitForDialog(kEditorCaption);
    }
    static void AddThroughEditor(HWND library, const char* text) {
        const HWND editor = OpenEditor(library);
        ASSERT_NE(editor, nullptr);
        SetText(editor, IDC_EDITOR_TEXT, text);
        Click(editor, IDC_EDITOR_SAVE);
        ASSERT_TRUE(WaitUntilGone(editor));
    }
    static void CloseLibrary(HWND library) {
        Click(library, IDC_LIBRARY_CLOSE);
        ASSERT_TRUE(WaitUntilGone(library));
    }
    static std::vector<std::string> Entries(HWND library) {
        return e2e::ListBoxItems(GetDlgItem(library, IDC_LIBRARY_LIST));
    }
};

// One dialog at a time, from the menu or the tray's double-click action 4;
// closing it, with "Close" or the close box, lets the command open it again.
TEST_F(FormatDialog, OpensOnceAndAgainAfterClosing) {
    driver::SetDword("QCtype", 4);
    driver::Orvanta orvanta;
    const HWND main = orvanta.MainWindow();
    HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);
    PostMessageW(main, WM_COMMAND, orvanta::kCmdFormatSettings, 0);
    PostMessageW(main, orvanta::kTrayMessage, 0, WM_LBUTTONDBLCLK);
    driver::PumpFor(kNothingHappensMs);
    EXPECT_EQ(e2e::OrvantaDialogs(kFormatCaption).size(), 1u);

    Click(dialog, IDC_FORMAT_CLOSE);
    ASSERT_TRUE(WaitUntilGone(dialog));
    PostMessageW(main, orvanta::kTrayMessage, 0, WM_LBUTTONDBLCLK);
    dialog = WaitForDialog(kFormatCaption);
    ASSERT_NE(dialog, nullptr) << "the double click opens it once the guard is free";

    ASSERT_TRUE(e2e::CloseWithCloseBox(dialog));
    EXPECT_NE(Open(orvanta), nullptr);
}

// The dialog shows what is stored, and "Close" stores the same again: the
// controls are read before the dialog goes.
TEST_F(FormatDialog, ShowsTheStoredFormatAndCloseStoresItUnchanged) {
    const struct {
        const char* name;
        DWORD value;
    } stored[] = {{"HFormat", 1}, {"AmPmCase", 2}, {"NoCase", 1},  {"LZero", 1},   {"DMShort", 1},
                  {"ShortD", 2},  {"Bspacer", 1},  {"SecFlag", 1}, {"DriveNum", 4}};
    for (const auto& s : stored) driver::SetDword(s.name, s.value);
    e2e::SetStoredValue("TSpacer", {REG_BINARY, "|"});
    driver::SetString("Layout", "date+time");
    driver::Orvanta orvanta;
    const HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);

    EXPECT_EQ(ControlText(dialog, IDC_FORMAT_COMMAND_STRING), "date+time");
    for (int id :
         {IDC_FORMAT_24_HOUR, IDC_FORMAT_NO_AM_PM, IDC_FORMAT_LEADING_ZEROS, IDC_FORMAT_ABBREVIATED,
          IDC_FORMAT_SHORT_STANDARD, IDC_FORMAT_DATE_DOT, IDC_FORMAT_NO_SPACES, IDC_FORMAT_SECONDS,
          IDC_FORMAT_VERTICAL_BAR, IDC_FORMAT_DRIVE_F}) {
        EXPECT_TRUE(IsChecked(dialog, id)) << id;
    }
    EXPECT_FALSE(IsChecked(dialog, IDC_FORMAT_12_HOUR));
    EXPECT_FALSE(IsChecked(dialog, IDC_FORMAT_DASH));

    Click(dialog, IDC_FORMAT_CLOSE);
    ASSERT_TRUE(WaitUntilGone(dialog));
    for (const auto& s : stored) EXPECT_EQ(driver::GetDword(s.name), s.value) << s.name;
    EXPECT_EQ(e2e::GetStoredValue("TSpacer"), (StoredValue{REG_BINARY, "|"}));
    EXPECT_EQ(e2e::StoredText("Layout"), "date+time");
}

// A stored date or drive that no button stands for stays as it is when
// another control is clicked.
TEST_F(FormatDialog, UnknownStoredChoicesSurviveAClick) {
    driver::SetDword("ShortD", 7);
    driver::SetDword("DriveNum", 9);
    e2e::SetStoredValue("TSpacer", {REG_BINARY, "#"});
    driver::Orvanta orvanta;
    const HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsChecked(dialog, IDC_FORMAT_SHORT_STANDARD));
    EXPECT_TRUE(IsEnabled(dialog, IDC_FORMAT_DATE_SLASH));

    Click(dialog, IDC_FORMAT_SECONDS);
    EXPECT_EQ(driver::GetDword("SecFlag"), 1u);
    EXPECT_EQ(driver::GetDword("ShortD"), 7u);
    EXPECT_EQ(driver::GetDword("DriveNum"), 9u);
    EXPECT_EQ(e2e::GetStoredValue("TSpacer"), (StoredValue{REG_BINARY, "#"}));
}

// Every separator and drive button stores its choice at the click: the
// output separator as its one character, the date separator and the drive
// as their numbers.
TEST_F(FormatDialog, EachSeparatorAndDriveButtonStoresItsChoice) {
    const auto number = [](DWORD n) {
        return StoredValue{REG_DWORD, std::string(reinterpret_cast<const char*>(&n), sizeof n)};
    };
    const auto character = [](char c) { return StoredValue{REG_BINARY, std::string(1, c)}; };
    const struct {
        int button;
        const char* value;
        StoredValue stored;
    } cases[] = {
        {IDC_FORMAT_ASTERISK, "TSpacer", character('*')},
        {IDC_FORMAT_BLANK, "TSpacer", character(' ')},
        {IDC_FORMAT_COMMA, "TSpacer", character(',')},
        {IDC_FORMAT_DASH, "TSpacer", character('-')},
        {IDC_FORMAT_DOT, "TSpacer", character('.')},
        {IDC_FORMAT_SLASH, "TSpacer", character('/')},
        {IDC_FORMAT_TILDE, "TSpacer", character('~')},
        {IDC_FORMAT_VERTICAL_BAR, "TSpacer", character('|')},
        {IDC_FORMAT_DATE_DASH, "ShortD", number(3)},
        {IDC_FORMAT_DATE_DOT, "ShortD", number(2)},
        {IDC_FORMAT_DATE_SLASH, "ShortD", number(1)},
        {IDC_FORMAT_DRIVE_D, "DriveNum", number(2)},
        {IDC_FORMAT_DRIVE_E, "DriveNum", number(3)},
        {IDC_FORMAT_DRIVE_F, "DriveNum", number(4)},
        {IDC_FORMAT_DRIVE_G, "DriveNum", number(5)},
        {IDC_FORMAT_DRIVE_H, "DriveNum", number(6)},
        {IDC_FORMAT_DRIVE_C, "DriveNum", number(1)},
    };
    driver::Orvanta orvanta;
    const HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);
    // The date separators take clicks only while the numeric date is on.
    Click(dialog, IDC_FORMAT_SHORT_STANDARD);
    for (const auto& c : cases) {
        Click(dialog, c.button);
        EXPECT_TRUE(IsChecked(dialog, c.button)) << c.button;
        EXPECT_EQ(e2e::GetStoredValue(c.value), c.stored) << c.button;
    }
    // The last choice of each kind stays, whatever was clicked after it.
    EXPECT_EQ(e2e::GetStoredValue("TSpacer"), character('|'));
    EXPECT_EQ(e2e::GetStoredValue("ShortD"), number(1));
}

TEST_F(FormatDialog, TwentyFourHourDropsAmPmAtOnce) {
    driver::SetString("Layout", "time");
    TestWindow window(L"Hours");
    driver::Orvanta orvanta;
    ASSERT_TRUE(WaitForClock(window, L"Hours", TwelveHourTime, kShowTimeoutMs));
    const HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);

    Click(dialog, IDC_FORMAT_24_HOUR);
    EXPECT_EQ(driver::GetDword("HFormat"), 1u);
    EXPECT_EQ(driver::GetDword("AmPmCase"), 2u);
    EXPECT_FALSE(IsChecked(dialog, IDC_FORMAT_NO_AM_PM));
    EXPECT_TRUE(WaitForClock(window, L"Hours", TwentyFourHourTime, kClockFollowsMs));

    Click(dialog, IDC_FORMAT_12_HOUR);
    EXPECT_EQ(driver::GetDword("HFormat"), 0u);
    EXPECT_EQ(driver::GetDword("AmPmCase"), 1u);
    EXPECT_TRUE(WaitForClock(window, L"Hours", TwelveHourTime, kClockFollowsMs));
}

std::wstring NumericDate(const SYSTEMTIME& t) {
    return Format(L"%d/%d/%02d", t.wMonth, t.wDay, t.wYear % 100);
}

std::wstring NumericDateWithDots(const SYSTEMTIME& t) {
    return Format(L"%d.%d.%02d", t.wMonth, t.wDay, t.wYear % 100);
}

std::wstring DateWithNames(const SYSTEMTIME& t) {
    static const wchar_t* const kMonths[] = {L"January",   L"February", L"March",    L"April",
                                             L"May",       L"June",     L"July",     L"August",
                                             L"September", L"October",  L"November", L"December"};
    return kMonths[t.wMonth - 1] + Format(L" %d %d", t.wDay, t.wYear);
}

TEST_F(FormatDialog, ShortStandardSwitchesTheNumericDate) {
    driver::SetString("Layout", "month+date+year");
    TestWindow window(L"Date");
    driver::Orvanta orvanta;
    ASSERT_TRUE(WaitForClock(window, L"Date", DateWithNames, kShowTimeoutMs));
    const HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);
    const int separators[] = {IDC_FORMAT_DATE_SLASH, IDC_FORMAT_DATE_DOT, IDC_FORMAT_DATE_DASH};
    for (int id : separators) EXPECT_FALSE(IsEnabled(dialog, id)) << id;

    Click(dialog, IDC_FORMAT_SHORT_STANDARD);
    for (int id : separators) EXPECT_TRUE(IsEnabled(dialog, id)) << id;
    EXPECT_TRUE(IsChecked(dialog, IDC_FORMAT_DATE_SLASH));
    EXPECT_EQ(driver::GetDword("ShortD"), 1u);
    EXPECT_TRUE(WaitForClock(window, L"Date", NumericDate, kClockFollowsMs));

    Click(dialog, IDC_FORMAT_DATE_DOT);
    EXPECT_EQ(driver::GetDword("ShortD"), 2u);
    EXPECT_TRUE(WaitForClock(window, L"Date", NumericDateWithDots, kClockFollowsMs));

    Click(dialog, IDC_FORMAT_SHORT_STANDARD);
    for (int id : separators) EXPECT_FALSE(IsEnabled(dialog, id)) << id;
    EXPECT_EQ(driver::GetDword("ShortD"), 0u);
    EXPECT_TRUE(WaitForClock(window, L"Date", DateWithNames, kClockFollowsMs));
}

// Typing in the command string stores the format group at every key, as
// every command does; the command string itself waits for "Set".
TEST_F(FormatDialog, TypedCapitalsBecomeLowerCase) {
    driver::Orvanta orvanta;
    const HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);
    SetText(dialog, IDC_FORMAT_COMMAND_STRING, "");
    driver::DeleteValue("HFormat");
    e2e::Type(GetDlgItem(dialog, IDC_FORMAT_COMMAND_STRING), "DAY+Time");
    EXPECT_EQ(ControlText(dialog, IDC_FORMAT_COMMAND_STRING), "day+time");
    EXPECT_EQ(driver::GetDword("HFormat"), 0u);
    EXPECT_EQ(e2e::StoredText("Layout"), "day+month+date+year+time+ram+drive");

    const HWND library = OpenLibrary(dialog);
    ASSERT_NE(library, nullptr);
    const HWND editor = OpenEditor(library);
    ASSERT_NE(editor, nullptr);
    e2e::Type(GetDlgItem(editor, IDC_EDITOR_TEXT), "RAM+Drive");
    EXPECT_EQ(ControlText(editor, IDC_EDITOR_TEXT), "ram+drive");
}

// Any text is taken, an empty one too; the clock follows from the next tick.
TEST_F(FormatDialog, SetNewCommandStringConfirmsAndTheClockFollows) {
    static const wchar_t* const kDays[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                           L"Thursday", L"Friday", L"Saturday"};
    TestWindow window(L"Set");
    driver::Orvanta orvanta;
    const HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* typed;
        std::wstring (*clock)(const SYSTEMTIME&);
    } cases[] = {
        {"day", [](const SYSTEMTIME& t) { return std::wstring(kDays[t.wDayOfWeek]); }},
        {"", [](const SYSTEMTIME&) { return std::wstring(); }},
    };
    for (const auto& c : cases) {
        SetText(dialog, IDC_FORMAT_COMMAND_STRING, c.typed);
        driver::PostClick(GetDlgItem(dialog, IDC_FORMAT_SET));
        const HWND box = driver::WaitForMessageBox(orvanta.Id(), dialog, kShowTimeoutMs);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(driver::MessageBoxText(box), L"New command string set!");
        EXPECT_EQ(driver::WindowText(box), L"Orvanta Pro 7.2");
        ASSERT_TRUE(driver::AnswerOk(box));
        EXPECT_TRUE(driver::WaitUntil([&] { return e2e::StoredText("Layout") == c.typed; },
                                      kShowTimeoutMs));
        EXPECT_TRUE(WaitForClock(window, L"Set", c.clock, kClockFollowsMs))
            << driver::Narrow(window.Title());
    }
}

// The library sorts what the editor adds, stores it as its entries each
// followed by "~" with no NUL, and hands a double-clicked entry to the
// command string edit without setting it.
TEST_F(FormatDialog, LibraryStoresSortedEntriesAndHandsOneToTheEdit) {
    TestWindow window(L"Library");
    driver::Orvanta orvanta;
    HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);
    HWND library = OpenLibrary(dialog);
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(Entries(library).empty());
    for (const char* text : {"time", "day+time", "ram"}) AddThroughEditor(library, text);
    EXPECT_EQ(Entries(library), (std::vector<std::string>{"day+time", "ram", "time"}));
    CloseLibrary(library);
    EXPECT_EQ(e2e::GetStoredValue("Strings"), (StoredValue{REG_SZ, "day+time~ram~time~"}));

    library = OpenLibrary(dialog);
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(Entries(library), (std::vector<std::string>{"day+time", "ram", "time"}));
    const HWND list = GetDlgItem(library, IDC_LIBRARY_LIST);
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    Click(library, IDC_LIBRARY_DELETE);
    EXPECT_EQ(Entries(library), (std::vector<std::string>{"day+time", "time"}));
    DoubleClickEntry(list, 0);
    ASSERT_TRUE(WaitUntilGone(library)) << "a double click picks and closes";
    EXPECT_EQ(e2e::GetStoredValue("Strings"), (StoredValue{REG_SZ, "day+time~time~"}));
    EXPECT_TRUE(driver::WaitUntil(
        [&] { return ControlText(dialog, IDC_FORMAT_COMMAND_STRING) == "day+time"; },
        kShowTimeoutMs));

    window.BringToFront();
    driver::PumpFor(kNothingHappensMs);
    EXPECT_NE(window.Title().find(L"GB"), std::wstring::npos)
        << "the clock keeps the command string until it is set: " << driver::Narrow(window.Title());
    EXPECT_EQ(e2e::StoredText("Layout"), "day+month+date+year+time+ram+drive");
}

// Only "Save" adds, without the "~" that separates entries; "Cancel" and
// the close box add nothing, also after an earlier Save.
TEST_F(FormatDialog, EditorAddsOnlyOnSave) {
    driver::Orvanta orvanta;
    const HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);
    const HWND library = OpenLibrary(dialog);
    ASSERT_NE(library, nullptr);
    AddThroughEditor(library, "ti~me");
    for (bool closeBox : {true, false}) {
        const HWND editor = OpenEditor(library);
        ASSERT_NE(editor, nullptr);
        SetText(editor, IDC_EDITOR_TEXT, "ram");
        if (closeBox) {
            ASSERT_TRUE(e2e::CloseWithCloseBox(editor));
        } else {
            Click(editor, IDC_EDITOR_CANCEL);
            ASSERT_TRUE(WaitUntilGone(editor));
        }
    }
    EXPECT_EQ(Entries(library), std::vector<std::string>{"time"});
    CloseLibrary(library);
    EXPECT_EQ(e2e::GetStoredValue("Strings"), (StoredValue{REG_SZ, "time~"}));
}

// A string the library cannot hold whole is refused with a message, and
// the editor stays open to shorten it; nothing is stored cut.
TEST_F(FormatDialog, EditorRefusesAStringTooLongForTheLibrary) {
    driver::Orvanta orvanta;
    const HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);
    const HWND library = OpenLibrary(dialog);
    ASSERT_NE(library, nullptr);
    const HWND editor = OpenEditor(library);
    ASSERT_NE(editor, nullptr);
    SetText(editor, IDC_EDITOR_TEXT, "day+month+date+year+time+ram+drive+week");
    driver::PostClick(GetDlgItem(editor, IDC_EDITOR_SAVE));
    const HWND box = driver::WaitForMessageBox(orvanta.Id(), editor, e2e::kDialogTimeoutMs);
    ASSERT_NE(box, nullptr) << "stored cut without a word";
    EXPECT_EQ(driver::MessageBoxText(box),
              L"This clock string is too long for the library (35 characters at most).");
    EXPECT_EQ(GetWindow(box, GW_OWNER), editor);
    ASSERT_TRUE(driver::AnswerOk(box));
    driver::PumpFor(kNothingHappensMs);
    ASSERT_TRUE(IsWindow(editor)) << "open to shorten the string";
    SetText(editor, IDC_EDITOR_TEXT, "day+month+date+year+time+week");
    Click(editor, IDC_EDITOR_SAVE);
    ASSERT_TRUE(WaitUntilGone(editor));
    EXPECT_EQ(Entries(library), std::vector<std::string>{"day+month+date+year+time+week"});
    CloseLibrary(library);
}

std::string TenEntries() {
    std::string bytes;
    for (char c = 'a'; c < 'a' + 10; ++c) bytes += std::string(3, c) + "~";
    return bytes;
}

TEST_F(FormatDialog, FullLibraryIgnoresAddString) {
    e2e::SetStoredValue("Strings", {REG_SZ, TenEntries()});
    driver::Orvanta orvanta;
    const HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);
    const HWND library = OpenLibrary(dialog);
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(Entries(library).size(), 10u);
    driver::PostClick(GetDlgItem(library, IDC_LIBRARY_ADD));
    driver::PumpFor(kNothingHappensMs);
    EXPECT_TRUE(e2e::OrvantaDialogs(kEditorCaption).empty());
    EXPECT_EQ(Entries(library).size(), 10u);
    CloseLibrary(library);
    EXPECT_EQ(e2e::GetStoredValue("Strings"), (StoredValue{REG_SZ, TenEntries()}));
}

// A stored library that cannot be shown whole is left as it is by a look
// at it; it is written again only once the user adds or deletes.
TEST_F(FormatDialog, LibraryNotTakenWholeSurvivesALook) {
    std::string oversized;
    while (oversized.size() <= 400) oversized += "day+month~";
    const struct {
        const char* what;
        StoredValue stored;
        size_t shown;
    } cases[] = {
        {"larger than the reader", {REG_SZ, oversized}, 0},
        {"an entry over 35 characters", {REG_SZ, std::string(40, 'x') + "~ram~"}, 2},
        {"text after the last mark", {REG_SZ, "ram~time"}, 1},
        {"of another type", {REG_BINARY, std::string("\x01\x02\x03\x04", 4)}, 0},
    };
    driver::Orvanta orvanta;
    const HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);
    for (const auto& c : cases) {
        e2e::SetStoredValue("Strings", c.stored);
        const HWND library = OpenLibrary(dialog);
        ASSERT_NE(library, nullptr) << c.what;
        EXPECT_EQ(Entries(library).size(), c.shown) << c.what;
        CloseLibrary(library);
        EXPECT_EQ(e2e::GetStoredValue("Strings"), c.stored) << c.what;
    }
}

// A library stored with more entries than Add lets the user reach, by hand
// or by another tool: every entry shows, Add stays refused, and what a
// delete writes back keeps the rest of them.
TEST_F(FormatDialog, LibraryShowsAndKeepsEveryStoredEntry) {
    // In the list's own order, which a closing library writes back.
    const std::string twelve = TenEntries() + "mmm~zzz~";
    e2e::SetStoredValue("Strings", {REG_SZ, twelve});
    driver::Orvanta orvanta;
    const HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);
    HWND library = OpenLibrary(dialog);
    ASSERT_NE(library, nullptr);
    std::vector<std::string> shown = Entries(library);
    EXPECT_EQ(shown, (std::vector<std::string>{"aaa", "bbb", "ccc", "ddd", "eee", "fff", "ggg",
                                               "hhh", "iii", "jjj", "mmm", "zzz"}));

    driver::PostClick(GetDlgItem(library, IDC_LIBRARY_ADD));
    driver::PumpFor(kNothingHappensMs);
    EXPECT_TRUE(e2e::OrvantaDialogs(kEditorCaption).empty()) << "Add stays refused";
    CloseLibrary(library);
    EXPECT_EQ(e2e::GetStoredValue("Strings"), (StoredValue{REG_SZ, twelve})) << "a look keeps it";

    library = OpenLibrary(dialog);
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(Entries(library), shown);
    SendMessageW(GetDlgItem(library, IDC_LIBRARY_LIST), LB_SETCURSEL, 0, 0);
    Click(library, IDC_LIBRARY_DELETE);
    shown.erase(shown.begin());
    EXPECT_EQ(Entries(library), shown);
    CloseLibrary(library);
    std::string rest;
    for (const std::string& entry : shown) rest += entry + "~";
    EXPECT_EQ(e2e::GetStoredValue("Strings"), (StoredValue{REG_SZ, rest}))
        << "a delete writes every entry still shown";

    library = OpenLibrary(dialog);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(Entries(library), shown);
}

}  // namespace
