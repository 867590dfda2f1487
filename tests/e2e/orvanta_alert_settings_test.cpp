// The alert settings dialog of the real Orvanta.exe: what it shows when it
// opens, how its controls switch each other, the date list it stores, what
// "S&et", "C&ancel" and the close box leave armed, and its file choosers.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program_driver.h"
#include "resources/resource.h"
#include "settings_dialogs.h"

namespace {

using Texts = std::vector<std::string>;

constexpr char kDialogTitle[] = "Clock Alert Settings";
constexpr char kChooserTitle[] = "Select a file . .";
constexpr char kPopupTitle[] = "Pop-up message";
constexpr char kInternationalKey[] = "Control Panel\\International";
constexpr DWORD kShowTimeoutMs = 15000;
constexpr DWORD kNothingHappensMs = 1000;
// The alert test runs at the first tick of a minute; a busy machine may take
// a few seconds more to show its box.
constexpr DWORD kAlertLatenessMs = 10000;
// The file chooser's file name box and file type box.
constexpr int kFileNameBox = 1148;
constexpr int kFileTypeBox = 1136;
constexpr ULONGLONG kFileTimeUnitsPerMs = 10000;

// Everything "Alert on my set time(s) and date(s)" switches on, in the
// order of the check below.
constexpr int kSetTimeControls[] = {IDC_ALERT_TIME, IDC_ALERT_AM,          IDC_ALERT_PM,
                                    IDC_ALERT_DATE, IDC_ALERT_DATE_PICKER, IDC_ALERT_DATE_LIST,
                                    IDC_ALERT_ADD,  IDC_ALERT_DELETE};
const std::vector<int> kAllOn(std::begin(kSetTimeControls), std::end(kSetTimeControls));

using e2e::Click;
using e2e::ControlText;
using e2e::IsChecked;
using e2e::IsEnabled;
using e2e::SetText;
using e2e::StoredBytes;
using e2e::StoredText;

// A text value with exactly these bytes, as a hand edit may leave it.
void SetBytes(const char* name, const std::string& bytes) {
    e2e::SetStoredValue(name, {REG_SZ, bytes});
}

// The way the menu, the hotkey and the tray's double click open it.
HWND OpenDialog(const driver::Orvanta& orvanta) {
    return e2e::OpenDialog(orvanta.MainWindow(), orvanta::kCmdAlertSettings, kDialogTitle);
}

std::vector<int> EnabledSetTimeControls(HWND dialog) {
    std::vector<int> enabled;
    for (int id : kSetTimeControls) {
        if (IsEnabled(dialog, id)) enabled.push_back(id);
    }
    return enabled;
}

HWND FocusOf(HWND dialog) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
    return info.hwndFocus;
}

bool FocusIsOn(HWND dialog, int id) {
    return driver::WaitUntil([&] { return FocusOf(dialog) == GetDlgItem(dialog, id); },
                             kShowTimeoutMs);
}

// The picker takes its date in the program's own memory.
void SetPickerDate(const driver::Orvanta& orvanta, HWND dialog, const SYSTEMTIME& date) {
    e2e::RemoteMemory remote(orvanta.Process(), sizeof date);
    ASSERT_NE(remote.Address(), 0);
    remote.Write(date);
    SendMessageA(GetDlgItem(dialog, IDC_ALERT_DATE_PICKER), DTM_SETSYSTEMTIME, GDT_VALID,
                 remote.Address());
}

SYSTEMTIME Date(WORD year, WORD month, WORD day) {
    SYSTEMTIME date = {};
    date.wYear = year;
    date.wMonth = month;
    date.wDay = day;
    return date;
}

Texts DateList(HWND dialog) {
    return e2e::ListBoxItems(GetDlgItem(dialog, IDC_ALERT_DATE_LIST));
}

// The stored form of the list: each entry with its "~", then one NUL.
std::string StoredForm(const Texts& entries) {
    std::string stored;
    for (const std::string& entry : entries) stored += entry + "~";
    return stored + '\0';
}

// In the order the sorted list box keeps.
bool InListBoxOrder(const Texts& entries) {
    return std::is_sorted(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
}

ULONGLONG FileTimeOf(const SYSTEMTIME& t) {
    FILETIME f;
    SystemTimeToFileTime(&t, &f);
    return (static_cast<ULONGLONG>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
}

SYSTEMTIME Now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

// The start of a minute at least thirty seconds away, so that the dialog is
// set up before it comes even where a busy machine takes many seconds to
// start the program and open its dialogs.
SYSTEMTIME NextMinute() {
    SYSTEMTIME now = Now();
    const int minutes = now.wSecond < 30 ? 1 : 2;
    now.wSecond = 0;
    now.wMilliseconds = 0;
    const ULONGLONG next = FileTimeOf(now) + minutes * 60 * 1000 * kFileTimeUnitsPerMs;
    const FILETIME f = {static_cast<DWORD>(next), static_cast<DWORD>(next >> 32)};
    SYSTEMTIME at;
    FileTimeToSystemTime(&f, &at);
    return at;
}

DWORD MsUntil(const SYSTEMTIME& at) {
    const ULONGLONG now = FileTimeOf(Now());
    const ULONGLONG then = FileTimeOf(at);
    return then > now ? static_cast<DWORD>((then - now) / kFileTimeUnitsPerMs) : 0;
}

// The time as typed for the 12-hour clock, e.g. "9:05".
std::string TypedTime(const SYSTEMTIME& t) {
    const int hour = t.wHour == 0 ? 12 : (t.wHour > 12 ? t.wHour - 12 : t.wHour);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", hour, t.wMinute);
    return text;
}

bool IsPm(const SYSTEMTIME& t) {
    return t.wHour >= 12;
}

// A date list entry in the United States short date format.
std::string EntryFor(const SYSTEMTIME& t) {
    char date[32];
    std::snprintf(date, sizeof date, "%u/%u/%u", t.wMonth, t.wDay, t.wYear);
    return TypedTime(t) + (IsPm(t) ? "PM" : "AM") + ";" + date;
}

void WriteFile(const std::string& path) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fputs("RIFF", f);
        std::fclose(f);
    }
}

// A file whose full path is longer than the 128 bytes a path is stored in.
std::string LongPathFile() {
    std::string path = driver::TempPath(("orvanta-alert-" + std::string(60, 'd')).c_str());
    CreateDirectoryA(path.c_str(), nullptr);
    path += "\\" + std::string(60, 'e');
    CreateDirectoryA(path.c_str(), nullptr);
    path += "\\sound.wav";
    WriteFile(path);
    return path;
}

// The file and the two folders it made.
void RemoveLongPathFile(std::string path) {
    DeleteFileA(path.c_str());
    for (int folder = 0; folder < 2; ++folder) {
        path.erase(path.find_last_of('\\'));
        RemoveDirectoryA(path.c_str());
    }
}

// The date picker shows the user's short date format and the alert test
// builds its key from the locale's date settings: the tests fix both to the
// United States form, M/d/yyyy, for every program started meanwhile.
class AlertSettingsDialog : public FreshSettingsTest {
  protected:
    void SetUp() override {
        FreshSettingsTest::SetUp();
        for (auto& value : international_) {
            value.saved = ReadInternational(value.name);
            WriteInternational(value.name, value.us);
        }
    }
    void TearDown() override {
        for (const auto& value : international_) {
            if (value.saved) WriteInternational(value.name, *value.saved);
        }
        FreshSettingsTest::TearDown();
    }

    // Adds a dated entry for this moment through the dialog.
    static void AddEntryFor(const driver::Orvanta& orvanta, HWND dialog, const SYSTEMTIME& at) {
        SetText(dialog, IDC_ALERT_TIME, TypedTime(at));
        Click(dialog, IsPm(at) ? IDC_ALERT_PM : IDC_ALERT_AM);
        SetPickerDate(orvanta, dialog, at);
        Click(dialog, IDC_ALERT_ADD);
    }

  private:
    struct InternationalValue {
        const char* name;
        const char* us;
        std::optional<std::string> saved;
    };
    InternationalValue international_[3] = {
        {"sShortDate", "M/d/yyyy", {}}, {"iDate", "0", {}}, {"sDate", "/", {}}};

    static std::optional<std::string> ReadInternational(const char* name) {
        char value[80] = {};
        DWORD size = sizeof value - 1;
        if (RegGetValueA(HKEY_CURRENT_USER, kInternationalKey, name, RRF_RT_REG_SZ, nullptr, value,
                         &size) != ERROR_SUCCESS) {
            return {};
        }
        return std::string(value);
    }
    static void WriteInternational(const char* name, const std::string& value) {
        RegSetKeyValueA(HKEY_CURRENT_USER, kInternationalKey, name, REG_SZ, value.c_str(),
                        static_cast<DWORD>(value.size() + 1));
    }
};

TEST_F(AlertSettingsDialog, OpensOnceUnderTheGuardWithTheStoredTransparency) {
    driver::SetDword("Trans", 1);
    driver::SetDword("Track", 200);
    driver::Orvanta orvanta;
    const HWND dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    PostMessageA(orvanta.MainWindow(), WM_COMMAND, orvanta::kCmdAlertSettings, 0);
    PostMessageA(orvanta.MainWindow(), WM_COMMAND, orvanta::kCmdAbout, 0);
    driver::PumpFor(kNothingHappensMs);
    EXPECT_EQ(e2e::OrvantaDialogs(kDialogTitle).size(), 1u);
    EXPECT_EQ(driver::ProcessWindows(orvanta.Id()), std::vector<HWND>{dialog}) << "no about box";

    EXPECT_EQ(e2e::LayeredAlpha(dialog), 200);
    EXPECT_TRUE(IsChecked(dialog, IDC_ALERT_TRANSLUCENT));
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog, IDC_ALERT_OPACITY), TBM_GETPOS, 0, 0), 200);

    ASSERT_TRUE(e2e::CloseWithCloseBox(dialog));
    EXPECT_NE(OpenDialog(orvanta), nullptr) << "the guard was released";
}

// What WM_INITDIALOG makes of the stored timing, date choice, clock format,
// action and AM/PM choice.
TEST_F(AlertSettingsDialog, OpeningShowsTheStoredChoices) {
    const struct {
        const char* name;
        DWORD AType, DTPick, HFormat, Visual, Audible, IBflag;
        int timing;  // 0: none checked
        std::vector<int> enabled;
        int focus;
        int action;  // 0: none checked
        bool noteEnabled;
    } cases[] = {
        {"defaults", 1, 1, 0, 1, 0, 0, IDC_ALERT_AT_SET_TIMES, kAllOn, IDC_ALERT_TIME,
         IDC_ALERT_POPUP, true},
        {"half hour",
         3,
         0,
         0,
         0,
         2,
         1,
         IDC_ALERT_EACH_HALF_HOUR,
         {},
         IDC_ALERT_EACH_HALF_HOUR,
         IDC_ALERT_WAVE,
         false},
        {"daily time, 24-hour clock",
         1,
         0,
         1,
         3,
         0,
         1,
         IDC_ALERT_AT_SET_TIMES,
         {IDC_ALERT_TIME, IDC_ALERT_DATE},
         IDC_ALERT_TIME,
         IDC_ALERT_VIDEO,
         false},
        {"tone",
         2,
         1,
         0,
         0,
         1,
         0,
         IDC_ALERT_EACH_HOUR,
         {},
         IDC_ALERT_EACH_HOUR,
         IDC_ALERT_TONE,
         false},
        {"values no button stands for", 9, 1, 0, 0, 0, 0, 0, kAllOn, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver::DeleteSettingsKey();
        driver::SetDword("AType", c.AType);
        driver::SetDword("DTPick", c.DTPick);
        driver::SetDword("HFormat", c.HFormat);
        driver::SetDword("Visual", c.Visual);
        driver::SetDword("Audible", c.Audible);
        driver::SetDword("IBflag", c.IBflag);
        driver::Orvanta orvanta;
        const HWND dialog = OpenDialog(orvanta);
        ASSERT_NE(dialog, nullptr);
        for (int id : {IDC_ALERT_AT_SET_TIMES, IDC_ALERT_EACH_HOUR, IDC_ALERT_EACH_HALF_HOUR,
                       IDC_ALERT_EACH_QUARTER_HOUR}) {
            EXPECT_EQ(IsChecked(dialog, id), id == c.timing) << id;
        }
        EXPECT_EQ(EnabledSetTimeControls(dialog), c.enabled);
        if (c.focus) {
            EXPECT_TRUE(FocusIsOn(dialog, c.focus));
        }
        for (int id : {IDC_ALERT_WAVE, IDC_ALERT_PICTURE, IDC_ALERT_VIDEO, IDC_ALERT_PROGRAM,
                       IDC_ALERT_TONE, IDC_ALERT_POPUP}) {
            EXPECT_EQ(IsChecked(dialog, id), id == c.action) << id;
        }
        EXPECT_EQ(IsEnabled(dialog, IDC_ALERT_NOTE), c.noteEnabled);
        EXPECT_EQ(IsChecked(dialog, IDC_ALERT_DATE), c.DTPick == 1);
        EXPECT_EQ(IsChecked(dialog, IDC_ALERT_AM), c.IBflag == 0);
        EXPECT_EQ(IsChecked(dialog, IDC_ALERT_PM), c.IBflag == 1);
    }
}

TEST_F(AlertSettingsDialog, TimingChoiceSwitchesTheTimeAndDateControls) {
    driver::Orvanta orvanta;
    const HWND dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    const std::vector<int> timeOnly = {IDC_ALERT_TIME, IDC_ALERT_AM, IDC_ALERT_PM, IDC_ALERT_DATE};
    const struct {
        int clicked;
        std::vector<int> enabled;
    } steps[] = {
        {IDC_ALERT_EACH_HALF_HOUR, {}},    {IDC_ALERT_AT_SET_TIMES, kAllOn},
        {IDC_ALERT_DATE, timeOnly},  // unticked
        {IDC_ALERT_EACH_QUARTER_HOUR, {}}, {IDC_ALERT_AT_SET_TIMES, timeOnly},
        {IDC_ALERT_DATE, kAllOn},  // ticked again
    };
    for (const auto& step : steps) {
        Click(dialog, step.clicked);
        EXPECT_EQ(EnabledSetTimeControls(dialog), step.enabled) << "after " << step.clicked;
        if (step.clicked == IDC_ALERT_AT_SET_TIMES) {
            EXPECT_TRUE(FocusIsOn(dialog, IDC_ALERT_TIME));
        }
    }
}

TEST_F(AlertSettingsDialog, OnlyThePopupMessageTakesANote) {
    driver::SetString("ANote", "Stand up");
    driver::Orvanta orvanta;
    const HWND dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    for (int other :
         {IDC_ALERT_TONE, IDC_ALERT_WAVE, IDC_ALERT_PICTURE, IDC_ALERT_VIDEO, IDC_ALERT_PROGRAM}) {
        Click(dialog, IDC_ALERT_POPUP);
        EXPECT_TRUE(IsEnabled(dialog, IDC_ALERT_NOTE));
        EXPECT_TRUE(FocusIsOn(dialog, IDC_ALERT_NOTE));
        Click(dialog, other);
        EXPECT_FALSE(IsEnabled(dialog, IDC_ALERT_NOTE)) << "after " << other;
        EXPECT_EQ(ControlText(dialog, IDC_ALERT_NOTE), "Stand up");
    }
}

// "A&dd" with the picker on 25 December 2014, then "S&et".
TEST_F(AlertSettingsDialog, EntryAndTimeFollowTheClockFormat) {
    const struct {
        DWORD HFormat;
        const char* typed;
        int amPm;  // clicked before "A&dd", 0 for none
        const char* entry;
        const char* TAlert;
        DWORD IBflag;
    } cases[] = {
        {0, "5:00", IDC_ALERT_PM, "5:00PM;12/25/2014", "5:00", 1},
        {1, "17:00", 0, "17:00;12/25/2014", "17:00", 0},
        {0, " 7:30", IDC_ALERT_AM, "7:30AM;12/25/2014", "7:30", 0},
        // "~" separates stored entries, so it never goes into one.
        {0, "8:1~5", IDC_ALERT_PM, "8:15PM;12/25/2014", "8:1~5", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        driver::DeleteSettingsKey();
        // As the clock format dialog sets them: AM/PM goes with the 12-hour clock.
        driver::SetDword("HFormat", c.HFormat);
        driver::SetDword("AmPmCase", c.HFormat == 1 ? 2 : 1);
        driver::Orvanta orvanta;
        const HWND dialog = OpenDialog(orvanta);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(IsEnabled(dialog, IDC_ALERT_AM), c.HFormat == 0);
        EXPECT_EQ(IsEnabled(dialog, IDC_ALERT_PM), c.HFormat == 0);
        SetText(dialog, IDC_ALERT_TIME, c.typed);
        if (c.amPm) Click(dialog, c.amPm);
        SetPickerDate(orvanta, dialog, Date(2014, 12, 25));
        Click(dialog, IDC_ALERT_ADD);
        EXPECT_EQ(DateList(dialog), Texts{c.entry});
        EXPECT_EQ(StoredBytes("DStrings"), StoredForm({c.entry})) << "with its length";

        Click(dialog, IDC_ALERT_SET);
        EXPECT_EQ(StoredText("TAlert"), c.TAlert);
        EXPECT_EQ(driver::GetDword("IBflag"), c.IBflag);
        EXPECT_EQ(StoredText("DString"), "12/25/2014");
    }
}

TEST_F(AlertSettingsDialog, DateListKeepsThirtyEntriesInSortedOrder) {
    // 28 entries stored in no order.
    Texts stored;
    for (int i = 0; i < 28; ++i) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%d:%02dAM;1/%d/2015", 1 + (i * 5) % 12, (i * 7) % 60,
                      1 + i);
        stored.push_back(entry);
    }
    const std::string storedBytes = StoredForm(stored);
    SetBytes("DStrings", storedBytes);
    driver::Orvanta orvanta;
    HWND dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    Texts shown = DateList(dialog);
    EXPECT_EQ(shown.size(), stored.size());
    EXPECT_TRUE(InListBoxOrder(shown));

    Click(dialog, IDC_ALERT_DELETE);
    EXPECT_EQ(DateList(dialog), shown) << "nothing selected, nothing deleted";
    EXPECT_EQ(StoredBytes("DStrings"), storedBytes) << "nor stored";

    SetPickerDate(orvanta, dialog, Date(2014, 12, 25));
    for (const char* time : {"9:00", "10:00", "11:00"}) {
        SetText(dialog, IDC_ALERT_TIME, time);
        Click(dialog, IDC_ALERT_ADD);
    }
    shown = DateList(dialog);
    ASSERT_EQ(shown.size(), 30u) << "the 31st is ignored";
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "11:00AM;12/25/2014"), 0);
    EXPECT_TRUE(InListBoxOrder(shown));
    EXPECT_EQ(StoredBytes("DStrings"), StoredForm(shown));

    SendMessageA(GetDlgItem(dialog, IDC_ALERT_DATE_LIST), LB_SETCURSEL, 3, 0);
    Click(dialog, IDC_ALERT_DELETE);
    shown.erase(shown.begin() + 3);
    EXPECT_EQ(DateList(dialog), shown);
    EXPECT_EQ(StoredBytes("DStrings"), StoredForm(shown));

    ASSERT_TRUE(e2e::CloseWithCloseBox(dialog));
    dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DateList(dialog), shown) << "reopened in the same order";
}

// 100 numbered entries of 40 characters and a tail without its "~": more
// than the 2100 bytes the list is read into, and no NUL.
TEST_F(AlertSettingsDialog, HandEditedListIsStoredWithinItsBuffer) {
    std::string edited;
    for (int i = 0; i < 100; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%03d", i);
        edited += number + std::string(37, 'x') + "~";
    }
    SetBytes("DStrings", edited + "tail without its mark");
    driver::Orvanta orvanta;
    const HWND dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    Texts shown = DateList(dialog);
    ASSERT_EQ(shown.size(), 51u) << "the entries whole within the first 2100 bytes";
    EXPECT_EQ(shown.front(), "000" + std::string(37, 'x'));

    SetText(dialog, IDC_ALERT_TIME, "9:00");
    Click(dialog, IDC_ALERT_ADD);
    EXPECT_EQ(DateList(dialog).size(), 51u) << "more than 30 entries already";

    SendMessageA(GetDlgItem(dialog, IDC_ALERT_DATE_LIST), LB_SETCURSEL, 0, 0);
    Click(dialog, IDC_ALERT_DELETE);
    shown.erase(shown.begin());
    const std::optional<std::string> stored = StoredBytes("DStrings");
    ASSERT_TRUE(stored);
    EXPECT_LE(stored->size(), 2100u);
    EXPECT_EQ(*stored, StoredForm(shown));
    EXPECT_FALSE(orvanta.HasExited());
}

// The note edit takes 499 characters, so the stored 500 bytes end with a NUL,
// whatever longer note was stored before.
TEST_F(AlertSettingsDialog, StoredNoteAlwaysEndsWithItsNul) {
    SetBytes("ANote", std::string(501, 'o'));
    driver::Orvanta orvanta;
    for (const std::string& typed : {std::string(600, 'n'), std::string("Short")}) {
        const HWND dialog = OpenDialog(orvanta);
        ASSERT_NE(dialog, nullptr);
        SetText(dialog, IDC_ALERT_NOTE, typed);
        Click(dialog, IDC_ALERT_SET);
        const std::optional<std::string> stored = StoredBytes("ANote");
        ASSERT_TRUE(stored);
        ASSERT_EQ(stored->size(), 500u);
        EXPECT_EQ(stored->back(), '\0');
        EXPECT_EQ(std::string(stored->c_str()), typed.substr(0, 499));
    }
}

// A dated alert for the next minute, with the pop-up message, added and
// armed through the dialog.
TEST_F(AlertSettingsDialog, SetArmsTheAlertWithTheChosenAction) {
    driver::SetDword("Visual", 0);
    driver::SetDword("Audible", 1);
    driver::Orvanta orvanta;
    const HWND dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    const SYSTEMTIME at = NextMinute();
    AddEntryFor(orvanta, dialog, at);
    Click(dialog, IDC_ALERT_POPUP);
    SetText(dialog, IDC_ALERT_NOTE, "Stretch your legs");
    Click(dialog, IDC_ALERT_SET);
    EXPECT_FALSE(IsWindow(dialog));
    // Wine gives no other process the program's menu: its mark follows AFlag.
    EXPECT_EQ(driver::GetDword("AFlag"), 1u);
    EXPECT_EQ(driver::GetDword("Visual"), 1u);
    EXPECT_EQ(driver::GetDword("Audible"), 0u);

    const HWND box = e2e::WaitForDialog(kPopupTitle, MsUntil(at) + kAlertLatenessMs);
    ASSERT_NE(box, nullptr) << "entry " << EntryFor(at);
    EXPECT_EQ(MsUntil(at), 0u) << "not before its minute";
    EXPECT_EQ(driver::MessageBoxText(box), L"Stretch your legs");
    driver::AnswerOk(box);
}

// "S&et" reads the timing button, the date tick and the action button as
// they stand when it is clicked, whatever was chosen and stored before.
TEST_F(AlertSettingsDialog, SetStoresWhatTheControlsSay) {
    driver::SetString("TAlert", "7:30");
    const struct {
        int timing;
        bool dated;  // the "Alert date" box ticked at "S&et"
        int action;
        DWORD AType, DTPick, Visual, Audible;
    } cases[] = {
        {IDC_ALERT_EACH_HOUR, true, IDC_ALERT_WAVE, 2, 1, 0, 2},
        {IDC_ALERT_EACH_HALF_HOUR, false, IDC_ALERT_PICTURE, 3, 0, 2, 0},
        {IDC_ALERT_EACH_QUARTER_HOUR, true, IDC_ALERT_VIDEO, 4, 1, 3, 0},
        {IDC_ALERT_AT_SET_TIMES, false, IDC_ALERT_PROGRAM, 1, 0, 4, 0},
        {IDC_ALERT_AT_SET_TIMES, true, IDC_ALERT_TONE, 1, 1, 0, 1},
        {IDC_ALERT_EACH_HOUR, false, IDC_ALERT_POPUP, 2, 0, 1, 0},
    };
    driver::Orvanta orvanta;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "timing " << c.timing << ", action " << c.action
                                        << (c.dated ? ", dated" : ", undated"));
        const HWND dialog = OpenDialog(orvanta);
        ASSERT_NE(dialog, nullptr);
        // The date box takes clicks only while set times are chosen.
        Click(dialog, IDC_ALERT_AT_SET_TIMES);
        if (IsChecked(dialog, IDC_ALERT_DATE) != c.dated) Click(dialog, IDC_ALERT_DATE);
        ASSERT_EQ(IsChecked(dialog, IDC_ALERT_DATE), c.dated);
        Click(dialog, c.timing);
        Click(dialog, c.action);
        Click(dialog, IDC_ALERT_SET);
        ASSERT_TRUE(e2e::WaitUntilGone(dialog));
        EXPECT_EQ(driver::GetDword("AFlag"), 1u);
        EXPECT_EQ(driver::GetDword("AType"), c.AType);
        EXPECT_EQ(driver::GetDword("DTPick"), c.DTPick);
        EXPECT_EQ(driver::GetDword("Visual"), c.Visual);
        EXPECT_EQ(driver::GetDword("Audible"), c.Audible);
    }
}

// Escape leaves the alert as it was, whatever was changed; so does Enter
// while nothing was changed, so that a time an earlier "C&ancel" left in the
// box is not armed by it. Enter after a change sets what was changed.
TEST_F(AlertSettingsDialog, EscapeAndEnterWithoutAChangeLeaveTheAlertAsItWas) {
    const struct {
        DWORD armed;
        const char* typed;  // before the key; nothing for no change
        int clicked;        // before the key; 0 for none
        WORD key;
        DWORD AFlag;
        const char* TAlert;
        DWORD IBflag;
    } cases[] = {
        {1, "8:15", IDC_ALERT_PM, VK_ESCAPE, 1, "7:30", 0},
        {1, nullptr, IDC_ALERT_EACH_HOUR, VK_ESCAPE, 1, "7:30", 0},
        {0, nullptr, 0, VK_RETURN, 0, "7:30", 0},
        {1, nullptr, 0, VK_RETURN, 1, "7:30", 0},
        {0, "8:15", 0, VK_RETURN, 1, "8:15", 0},
        {0, nullptr, IDC_ALERT_PM, VK_RETURN, 1, "7:30", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.armed ? "armed" : "disarmed") << ", typed " << (c.typed ? c.typed : "-")
                     << ", clicked " << c.clicked << (c.key == VK_ESCAPE ? ", Escape" : ", Enter"));
        driver::DeleteSettingsKey();
        driver::SetDword("AFlag", c.armed);
        driver::SetDword("AType", 1);
        driver::SetDword("DTPick", 0);
        driver::SetDword("IBflag", 0);
        driver::SetString("TAlert", "7:30");
        driver::Orvanta orvanta;
        HWND dialog = OpenDialog(orvanta);
        ASSERT_NE(dialog, nullptr);
        if (c.typed) SetText(dialog, IDC_ALERT_TIME, c.typed);
        if (c.clicked) Click(dialog, c.clicked);
        ASSERT_TRUE(driver::BringToFront(dialog));
        SendMessageA(dialog, WM_NEXTDLGCTL,
                     reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDC_ALERT_TIME)), TRUE);
        driver::PressKeys({c.key});
        ASSERT_TRUE(e2e::WaitUntilGone(dialog));
        EXPECT_EQ(driver::GetDword("AFlag"), c.AFlag);
        EXPECT_EQ(driver::GetDword("AType"), 1u);
        EXPECT_EQ(driver::GetDword("IBflag"), c.IBflag);
        EXPECT_EQ(StoredText("TAlert"), c.TAlert);
        dialog = OpenDialog(orvanta);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ControlText(dialog, IDC_ALERT_TIME), c.TAlert);
        EXPECT_TRUE(IsChecked(dialog, IDC_ALERT_AT_SET_TIMES));
        EXPECT_TRUE(IsChecked(dialog, c.IBflag ? IDC_ALERT_PM : IDC_ALERT_AM));
        ASSERT_TRUE(e2e::CloseWithCloseBox(dialog));
    }
}

// A time no minute of the day can match is refused with a message: at
// "S&et" for the single daily time, which then changes nothing, and at
// "A&dd" for the list. An entry already listed is not added again.
TEST_F(AlertSettingsDialog, TimesThatCanNeverComeAreRefused) {
    driver::SetDword("AFlag", 1);
    driver::SetDword("AType", 1);
    driver::SetDword("DTPick", 0);
    driver::SetString("TAlert", "7:30");
    driver::Orvanta orvanta;
    const auto expectRefusal = [&](HWND dialog, int button) {
        driver::PostClick(GetDlgItem(dialog, button));
        const HWND box = driver::WaitForMessageBox(orvanta.Id(), dialog, kShowTimeoutMs);
        ASSERT_NE(box, nullptr) << "no message";
        EXPECT_EQ(driver::MessageBoxText(box), L"Alert time appears invalid.");
        EXPECT_EQ(driver::WindowText(box), L"Error") << "the system's own caption";
        EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
        ASSERT_TRUE(driver::AnswerOk(box));
        driver::PumpFor(kNothingHappensMs);
        EXPECT_TRUE(IsWindow(dialog)) << "open for another try";
    };
    const HWND dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    for (const char* typed : {"13:75", "ab:cd", "07:30", "", "13:00"}) {
        SCOPED_TRACE(std::string("\"") + typed + "\"");
        SetText(dialog, IDC_ALERT_TIME, typed);
        expectRefusal(dialog, IDC_ALERT_SET);
        EXPECT_EQ(driver::GetDword("AFlag"), 1u);
        EXPECT_EQ(StoredText("TAlert"), "7:30");
    }
    Click(dialog, IDC_ALERT_DATE);
    SetPickerDate(orvanta, dialog, Date(2014, 12, 25));
    for (const char* typed : {"13:75", "ab:cd", "5 00"}) {
        SCOPED_TRACE(std::string("\"") + typed + "\" in the list");
        SetText(dialog, IDC_ALERT_TIME, typed);
        expectRefusal(dialog, IDC_ALERT_ADD);
        EXPECT_EQ(DateList(dialog), Texts{});
    }
    SetText(dialog, IDC_ALERT_TIME, "5:00");
    Click(dialog, IDC_ALERT_PM);
    Click(dialog, IDC_ALERT_ADD);
    Click(dialog, IDC_ALERT_ADD);
    EXPECT_EQ(DateList(dialog), Texts{"5:00PM;12/25/2014"}) << "added once";
    EXPECT_EQ(StoredBytes("DStrings"), StoredForm({"5:00PM;12/25/2014"}));
    ASSERT_TRUE(e2e::CloseWithCloseBox(dialog));
    EXPECT_EQ(driver::GetDword("AFlag"), 1u);
}

TEST_F(AlertSettingsDialog, CancelDisarmsAndKeepsTheAddedEntries) {
    driver::SetDword("AFlag", 1);
    driver::Orvanta orvanta;
    const HWND dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    const SYSTEMTIME at = NextMinute();
    AddEntryFor(orvanta, dialog, at);
    Click(dialog, IDC_ALERT_CANCEL);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(driver::GetDword("AFlag"), 0u);
    EXPECT_EQ(StoredBytes("DStrings"), StoredForm({EntryFor(at)}));

    driver::PumpFor(MsUntil(at) + kAlertLatenessMs);
    EXPECT_TRUE(e2e::OrvantaDialogs(kPopupTitle).empty());
}

// Nothing but the list is stored, and what the dialog changed in memory goes
// back: the AM/PM choice shows as it was at the next opening.
TEST_F(AlertSettingsDialog, CloseBoxStoresOnlyTheList) {
    driver::Orvanta orvanta;
    HWND dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    Click(dialog, IDC_ALERT_PM);
    SetText(dialog, IDC_ALERT_TIME, "6:00");
    Click(dialog, IDC_ALERT_ADD);
    Click(dialog, IDC_ALERT_EACH_HOUR);
    ASSERT_TRUE(e2e::CloseWithCloseBox(dialog));
    EXPECT_EQ(driver::GetDword("AFlag"), std::nullopt);
    EXPECT_EQ(driver::GetDword("IBflag"), std::nullopt);
    EXPECT_EQ(driver::GetDword("AType"), std::nullopt);
    dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DateList(dialog).size(), 1u);
    EXPECT_TRUE(IsChecked(dialog, IDC_ALERT_AM));
    EXPECT_TRUE(IsChecked(dialog, IDC_ALERT_AT_SET_TIMES));
}

// Unticking "Alert date" changes the alert at once; the close box puts it
// back, so an armed dated alert stays dated.
TEST_F(AlertSettingsDialog, CloseBoxKeepsAnArmedDatedAlertDated) {
    const SYSTEMTIME at = NextMinute();
    driver::SetDword("AFlag", 1);
    driver::SetString("DStrings", EntryFor(at) + "~");
    driver::SetString("ANote", "Dated");
    driver::Orvanta orvanta;
    HWND dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    Click(dialog, IDC_ALERT_DATE);
    ASSERT_FALSE(IsChecked(dialog, IDC_ALERT_DATE));
    ASSERT_TRUE(e2e::CloseWithCloseBox(dialog));

    dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsChecked(dialog, IDC_ALERT_DATE));
    EXPECT_TRUE(IsEnabled(dialog, IDC_ALERT_DATE_PICKER));
    ASSERT_TRUE(e2e::CloseWithCloseBox(dialog));
    EXPECT_EQ(driver::GetDword("AFlag"), 1u);

    const HWND box = e2e::WaitForDialog(kPopupTitle, MsUntil(at) + kAlertLatenessMs);
    ASSERT_NE(box, nullptr) << "entry " << EntryFor(at);
    EXPECT_EQ(driver::MessageBoxText(box), L"Dated");
    driver::AnswerOk(box);
}

TEST_F(AlertSettingsDialog, EachChooserOffersItsFileTypes) {
    const struct {
        int button;
        Texts types;
    } cases[] = {
        {IDC_ALERT_CHOOSE_WAVE, {"WAV File ( *.wav )"}},
        {IDC_ALERT_CHOOSE_PICTURE, {"BMP File ( *.bmp )"}},
        {IDC_ALERT_CHOOSE_VIDEO, {"AVI File ( *.avi )"}},
        {IDC_ALERT_CHOOSE_PROGRAM,
         {"Program File ( *.exe )", "Batch File ( *.bat )", "All Files ( *.* )"}},
    };
    driver::Orvanta orvanta;
    const HWND dialog = OpenDialog(orvanta);
    ASSERT_NE(dialog, nullptr);
    for (const auto& c : cases) {
        driver::PostClick(GetDlgItem(dialog, c.button));
        const HWND chooser = e2e::WaitForDialog(kChooserTitle, kShowTimeoutMs);
        ASSERT_NE(chooser, nullptr) << c.button;
        EXPECT_EQ(e2e::ComboBoxItems(GetDlgItem(chooser, kFileTypeBox)), c.types);
        SendMessageA(GetDlgItem(chooser, IDCANCEL), BM_CLICK, 0, 0);
        ASSERT_TRUE(e2e::WaitUntilGone(chooser));
    }
}

// The chosen path waits in memory for "S&et"; a cancelled chooser or one that
// fails for a path longer than the stored 128 bytes leaves the old one.
TEST_F(AlertSettingsDialog, ChosenFileIsTakenOnlyWhenTheChooserSucceeds) {
    const std::string old = "C:\\sounds\\old.wav";
    const std::string chosen = driver::TempPath("orvanta-alert.wav");
    WriteFile(chosen);
    const std::string tooLong = LongPathFile();
    ASSERT_GT(tooLong.size(), 128u);
    const struct {
        const char* name;
        std::optional<std::string> answer;  // none: the chooser is cancelled
        std::string WName;
    } cases[] = {
        {"chosen", chosen, chosen},
        {"cancelled", std::nullopt, old},
        {"longer than a stored path", tooLong, old},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver::DeleteSettingsKey();
        driver::SetString("WName", old);
        driver::Orvanta orvanta;
        const HWND dialog = OpenDialog(orvanta);
        ASSERT_NE(dialog, nullptr);
        driver::PostClick(GetDlgItem(dialog, IDC_ALERT_CHOOSE_WAVE));
        const HWND chooser = e2e::WaitForDialog(kChooserTitle, kShowTimeoutMs);
        ASSERT_NE(chooser, nullptr);
        if (c.answer) {
            SetText(chooser, kFileNameBox, *c.answer);
            SendMessageA(GetDlgItem(chooser, IDOK), BM_CLICK, 0, 0);
        } else {
            SendMessageA(GetDlgItem(chooser, IDCANCEL), BM_CLICK, 0, 0);
        }
        ASSERT_TRUE(e2e::WaitUntilGone(chooser));
        EXPECT_EQ(StoredText("WName"), old) << "nothing is stored before S&et";
        Click(dialog, IDC_ALERT_SET);
        EXPECT_EQ(StoredText("WName"), c.WName);
    }
    DeleteFileA(chosen.c_str());
    RemoveLongPathFile(tooLong);
}

}  // namespace
