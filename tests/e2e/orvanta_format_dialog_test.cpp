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
constexpr DWORD kShowTimeoutMs = 3000;
// Ticks come ten times a second: a change shows well within this.
constexpr DWORD kClockFollowsMs = 1000;
constexpr DWORD kNothingHappensMs = 1000;

// The only visible dialog with this caption, once there is exactly one.
HWND WaitForDialog(const char* caption) {
    HWND found = nullptr;
    driver::WaitUntil(
        [&] {
            const std::vector<HWND> dialogs = e2e::OrvantaDialogs(caption);
            found = dialogs.size() == 1 ? dialogs.front() : nullptr;
            return found != nullptr;
        },
        kShowTimeoutMs);
    return found;
}

bool WaitUntilGone(HWND window) {
    return driver::WaitUntil([&] { return !IsWindow(window); }, kShowTimeoutMs);
}

void Click(HWND dialog, int id) {
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

bool IsChecked(HWND dialog, int id) {
    return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool IsEnabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

void SetText(HWND dialog, int id, const wchar_t* text) {
    SendMessageW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

std::wstring Text(HWND dialog, int id) {
    return driver::WindowText(GetDlgItem(dialog, id));
}

// Characters as the keyboard delivers them to the focused edit.
void Type(HWND dialog, int id, const std::wstring& keys) {
    for (wchar_t key : keys) PostMessageW(GetDlgItem(dialog, id), WM_CHAR, key, 1);
}

void PressCloseBox(HWND dialog) {
    PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

std::vector<std::wstring> ListEntries(HWND list) {
    std::vector<std::wstring> entries;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring entry(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        entry.resize(static_cast<size_t>(
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(entry.data()))));
        entries.push_back(entry);
    }
    return entries;
}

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

// A stored value exactly as the registry holds it.
struct RawValue {
    DWORD type;
    std::string bytes;
    bool operator==(const RawValue& other) const {
        return type == other.type && bytes == other.bytes;
    }
};

std::optional<RawValue> ReadRaw(const char* name) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, settings::kSettingsKeyPath, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    RawValue value{0, std::string(4096, '\0')};
    DWORD size = static_cast<DWORD>(value.bytes.size());
    const LSTATUS status = RegQueryValueExA(key, name, nullptr, &value.type,
                                            reinterpret_cast<BYTE*>(value.bytes.data()), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return std::nullopt;
    value.bytes.resize(size);
    return value;
}

void WriteRaw(const char* name, const RawValue& value) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, settings::kSettingsKeyPath, 0, nullptr, 0,
                              KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // A byte that is not a NUL after the data keeps the system from adding a
    // NUL to a text stored without one.
    const std::string data = value.bytes + '\xFF';
    RegSetValueExA(key, name, 0, value.type, reinterpret_cast<const BYTE*>(data.data()),
                   static_cast<DWORD>(value.bytes.size()));
    RegCloseKey(key);
}

std::optional<std::string> StoredLayout() {
    const std::optional<RawValue> layout = ReadRaw("Layout");
    if (!layout) return std::nullopt;
    return std::string(layout->bytes.c_str());
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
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
        PostMessageW(orvanta.MainWindow(), WM_COMMAND, orvanta::kCmdFormatSettings, 0);
        return WaitForDialog(kFormatCaption);
    }
    static HWND OpenLibrary(HWND format) {
        driver::PostClick(GetDlgItem(format, IDC_FORMAT_GET_SAVED));
        return WaitForDialog(kLibraryCaption);
    }
    static HWND OpenEditor(HWND library) {
        driver::PostClick(GetDlgItem(library, IDC_LIBRARY_ADD));
        return WaitForDialog(kEditorCaption);
    }
    static void AddThroughEditor(HWND library, const wchar_t* text) {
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
    static std::vector<std::wstring> Entries(HWND library) {
        return ListEntries(GetDlgItem(library, IDC_LIBRARY_LIST));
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

    PressCloseBox(dialog);
    ASSERT_TRUE(WaitUntilGone(dialog));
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
    WriteRaw("TSpacer", {REG_BINARY, "|"});
    driver::SetString("Layout", "date+time");
    driver::Orvanta orvanta;
    const HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);

    EXPECT_EQ(Text(dialog, IDC_FORMAT_COMMAND_STRING), L"date+time");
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
    EXPECT_EQ(ReadRaw("TSpacer"), (RawValue{REG_BINARY, "|"}));
    EXPECT_EQ(StoredLayout(), "date+time");
}

// A stored date or drive that no button stands for stays as it is when
// another control is clicked.
TEST_F(FormatDialog, UnknownStoredChoicesSurviveAClick) {
    driver::SetDword("ShortD", 7);
    driver::SetDword("DriveNum", 9);
    WriteRaw("TSpacer", {REG_BINARY, "#"});
    driver::Orvanta orvanta;
    const HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsChecked(dialog, IDC_FORMAT_SHORT_STANDARD));
    EXPECT_TRUE(IsEnabled(dialog, IDC_FORMAT_DATE_SLASH));

    Click(dialog, IDC_FORMAT_SECONDS);
    EXPECT_EQ(driver::GetDword("SecFlag"), 1u);
    EXPECT_EQ(driver::GetDword("ShortD"), 7u);
    EXPECT_EQ(driver::GetDword("DriveNum"), 9u);
    EXPECT_EQ(ReadRaw("TSpacer"), (RawValue{REG_BINARY, "#"}));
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
    SetText(dialog, IDC_FORMAT_COMMAND_STRING, L"");
    driver::DeleteValue("HFormat");
    Type(dialog, IDC_FORMAT_COMMAND_STRING, L"DAY+Time");
    EXPECT_TRUE(driver::WaitUntil(
        [&] { return Text(dialog, IDC_FORMAT_COMMAND_STRING) == L"day+time"; }, kShowTimeoutMs))
        << Narrow(Text(dialog, IDC_FORMAT_COMMAND_STRING));
    EXPECT_EQ(driver::GetDword("HFormat"), 0u);
    EXPECT_EQ(StoredLayout(), "day+month+date+year+time+ram+drive");

    const HWND library = OpenLibrary(dialog);
    ASSERT_NE(library, nullptr);
    const HWND editor = OpenEditor(library);
    ASSERT_NE(editor, nullptr);
    Type(editor, IDC_EDITOR_TEXT, L"RAM+Drive");
    EXPECT_TRUE(driver::WaitUntil([&] { return Text(editor, IDC_EDITOR_TEXT) == L"ram+drive"; },
                                  kShowTimeoutMs))
        << Narrow(Text(editor, IDC_EDITOR_TEXT));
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
        const wchar_t* typed;
        std::wstring (*clock)(const SYSTEMTIME&);
    } cases[] = {
        {L"day", [](const SYSTEMTIME& t) { return std::wstring(kDays[t.wDayOfWeek]); }},
        {L"", [](const SYSTEMTIME&) { return std::wstring(); }},
    };
    for (const auto& c : cases) {
        SetText(dialog, IDC_FORMAT_COMMAND_STRING, c.typed);
        driver::PostClick(GetDlgItem(dialog, IDC_FORMAT_SET));
        const HWND box = driver::WaitForMessageBox(orvanta.Id(), dialog, kShowTimeoutMs);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(driver::MessageBoxText(box), L"New command string set!");
        EXPECT_EQ(driver::WindowText(box), L"Orvanta Pro 7.2");
        ASSERT_TRUE(driver::AnswerOk(box));
        EXPECT_TRUE(
            driver::WaitUntil([&] { return StoredLayout() == Narrow(c.typed); }, kShowTimeoutMs));
        EXPECT_TRUE(WaitForClock(window, L"Set", c.clock, kClockFollowsMs))
            << Narrow(window.Title());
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
    for (const wchar_t* text : {L"time", L"day+time", L"ram"}) AddThroughEditor(library, text);
    EXPECT_EQ(Entries(library), (std::vector<std::wstring>{L"day+time", L"ram", L"time"}));
    CloseLibrary(library);
    EXPECT_EQ(ReadRaw("Strings"), (RawValue{REG_SZ, "day+time~ram~time~"}));

    library = OpenLibrary(dialog);
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(Entries(library), (std::vector<std::wstring>{L"day+time", L"ram", L"time"}));
    const HWND list = GetDlgItem(library, IDC_LIBRARY_LIST);
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    Click(library, IDC_LIBRARY_DELETE);
    EXPECT_EQ(Entries(library), (std::vector<std::wstring>{L"day+time", L"time"}));
    DoubleClickEntry(list, 0);
    ASSERT_TRUE(WaitUntilGone(library)) << "a double click picks and closes";
    EXPECT_EQ(ReadRaw("Strings"), (RawValue{REG_SZ, "day+time~time~"}));
    EXPECT_TRUE(driver::WaitUntil(
        [&] { return Text(dialog, IDC_FORMAT_COMMAND_STRING) == L"day+time"; }, kShowTimeoutMs));

    window.BringToFront();
    driver::PumpFor(kNothingHappensMs);
    EXPECT_NE(window.Title().find(L"GB"), std::wstring::npos)
        << "the clock keeps the command string until it is set: " << Narrow(window.Title());
    EXPECT_EQ(StoredLayout(), "day+month+date+year+time+ram+drive");
}

// Only "Save" adds, without the "~" that separates entries; "Cancel" and
// the close box add nothing, also after an earlier Save.
TEST_F(FormatDialog, EditorAddsOnlyOnSave) {
    driver::Orvanta orvanta;
    const HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);
    const HWND library = OpenLibrary(dialog);
    ASSERT_NE(library, nullptr);
    AddThroughEditor(library, L"ti~me");
    for (bool closeBox : {true, false}) {
        const HWND editor = OpenEditor(library);
        ASSERT_NE(editor, nullptr);
        SetText(editor, IDC_EDITOR_TEXT, L"ram");
        if (closeBox) {
            PressCloseBox(editor);
        } else {
            Click(editor, IDC_EDITOR_CANCEL);
        }
        ASSERT_TRUE(WaitUntilGone(editor));
    }
    EXPECT_EQ(Entries(library), std::vector<std::wstring>{L"time"});
    CloseLibrary(library);
    EXPECT_EQ(ReadRaw("Strings"), (RawValue{REG_SZ, "time~"}));
}

std::string TenEntries() {
    std::string bytes;
    for (char c = 'a'; c < 'a' + 10; ++c) bytes += std::string(3, c) + "~";
    return bytes;
}

TEST_F(FormatDialog, FullLibraryIgnoresAddString) {
    WriteRaw("Strings", {REG_SZ, TenEntries()});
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
    EXPECT_EQ(ReadRaw("Strings"), (RawValue{REG_SZ, TenEntries()}));
}

// A stored library that cannot be shown whole is left as it is by a look
// at it; it is written again only once the user adds or deletes.
TEST_F(FormatDialog, LibraryNotTakenWholeSurvivesALook) {
    std::string oversized;
    while (oversized.size() <= 400) oversized += "day+month~";
    const struct {
        const char* what;
        RawValue stored;
        size_t shown;
    } cases[] = {
        {"larger than the reader", {REG_SZ, oversized}, 0},
        {"eleven entries", {REG_SZ, TenEntries() + "zzz~"}, 10},
        {"an entry over 35 characters", {REG_SZ, std::string(40, 'x') + "~ram~"}, 2},
        {"text after the last mark", {REG_SZ, "ram~time"}, 1},
        {"of another type", {REG_BINARY, std::string("\x01\x02\x03\x04", 4)}, 0},
    };
    driver::Orvanta orvanta;
    const HWND dialog = Open(orvanta);
    ASSERT_NE(dialog, nullptr);
    for (const auto& c : cases) {
        WriteRaw("Strings", c.stored);
        const HWND library = OpenLibrary(dialog);
        ASSERT_NE(library, nullptr) << c.what;
        EXPECT_EQ(Entries(library).size(), c.shown) << c.what;
        CloseLibrary(library);
        EXPECT_EQ(ReadRaw("Strings"), c.stored) << c.what;
    }

    WriteRaw("Strings", {REG_SZ, TenEntries() + "zzz~"});
    const HWND library = OpenLibrary(dialog);
    ASSERT_NE(library, nullptr);
    SendMessageW(GetDlgItem(library, IDC_LIBRARY_LIST), LB_SETCURSEL, 0, 0);
    Click(library, IDC_LIBRARY_DELETE);
    CloseLibrary(library);
    EXPECT_EQ(ReadRaw("Strings"), (RawValue{REG_SZ, TenEntries().substr(4)}))
        << "a delete writes what is shown";
}

}  // namespace
