// Every dialog of the real Orvanta.exe worked as a person works it: keys and
// clicks come as real input (SendInput, and the X server's for the mouse) to
// the dialog in front, not as messages posted to it. Tab reaches each control in reading order,
// each underlined letter presses its control, Enter presses the default button, Escape leaves as
// "Cancel" does (or the close box, where there is no "Cancel"), and a click of the mouse presses
// each main button. In the alert and shutdown dialogs, whose "C&ancel" disarms, Escape leaves as
// the close box does and Enter sets only what was changed. A command refused because another
// dialog is open brings that dialog to the front.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/shared_names.h"
#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program_driver.h"
#include "resources/resource.h"
#include "settings_dialogs.h"

namespace {

using e2e::kDialogTimeoutMs;

// What pressing a control does, as the test can see it.
enum class Effect {
    kCloses,        // the dialog goes
    kChecks,        // the radio button or check box is checked
    kAddsEntry,     // the dialog's list holds one entry more
    kRemovesEntry,  // the list's first entry, selected first, is deleted
    kOpens,         // a dialog with the caption opens in front of it
};

struct Press {
    int id;
    Effect effect;
    // The caption of what opens (kOpens); for the message boxes the
    // program's own title.
    const char* opens = nullptr;
};

struct Mnemonic {
    char letter;
    Press press;
};

struct DialogCase {
    const char* name;
    WORD command;
    const char* caption;
    // Underlined letters pressed from the dialog the command opens, and the
    // caption of each dialog they open in turn, to reach the one under test.
    std::vector<Mnemonic> within;
    // Set before Orvanta starts, so that every control can act.
    std::vector<std::pair<const char*, DWORD>> dwords;
    std::vector<std::pair<const char*, std::string>> texts;
    // The controls Tab stops at, in order; a radio group by its first button.
    std::vector<int> tabStops;
    std::vector<Mnemonic> mnemonics;
    // What Enter presses; none where no button is the default.
    std::optional<Press> enter;
    // A value that "C&ancel" stores and Escape, leaving as the close box
    // does, must not.
    const char* escapeLeavesUnstored;
    // Clicked with the mouse.
    std::vector<Press> clicks;
};

const char* const kProgramTitle = names::kOrvantaWindow;
constexpr char kFormatCaption[] = "Clock Format Settings";
constexpr char kLibraryCaption[] = "Clock format strings";
constexpr char kEditorCaption[] = "Add clock format string";

const Press kAlertAdd = {IDC_ALERT_ADD, Effect::kAddsEntry};
const Press kLibraryAdd = {IDC_LIBRARY_ADD, Effect::kOpens, kEditorCaption};

std::vector<DialogCase> DialogCases() {
    const Effect closes = Effect::kCloses;
    const Effect checks = Effect::kChecks;
    return {
        {"About",
         orvanta::kCmdAbout,
         kProgramTitle,
         {},
         {},
         {},
         {IDC_ABOUT_CLOSE, IDC_ABOUT_LINK},
         {},
         Press{IDC_ABOUT_CLOSE, closes},
         nullptr,
         {{IDC_ABOUT_CLOSE, closes}}},
        {"AlertSettings",
         orvanta::kCmdAlertSettings,
         "Clock Alert Settings",
         {},
         {{"AType", 1}, {"DTPick", 1}},
         // A time that can come, so that "A&dd" adds it.
         {{"TAlert", "7:30"}},
         // The alert types' buttons and choosers form one group, which Tab
         // enters at the checked type, the tone as Orvanta starts.
         {IDC_ALERT_EACH_HOUR, IDC_ALERT_AM, IDC_ALERT_PM, IDC_ALERT_TIME, IDC_ALERT_DATE,
          IDC_ALERT_DATE_PICKER, IDC_ALERT_ADD, IDC_ALERT_DELETE, IDC_ALERT_DATE_LIST,
          IDC_ALERT_CHOOSE_WAVE, IDC_ALERT_CHOOSE_PICTURE, IDC_ALERT_CHOOSE_VIDEO,
          IDC_ALERT_CHOOSE_PROGRAM, IDC_ALERT_TONE, IDC_ALERT_NOTE, IDC_ALERT_TRANSLUCENT,
          IDC_ALERT_OPACITY, IDC_ALERT_SET, IDC_ALERT_CANCEL},
         {{'d', kAlertAdd},
          {'l', {IDC_ALERT_DELETE, Effect::kRemovesEntry}},
          {'e', {IDC_ALERT_SET, closes}},
          {'a', {IDC_ALERT_CANCEL, closes}}},
         // Nothing changed: Enter leaves as Escape does.
         Press{IDOK, closes},
         "AFlag",
         {{IDC_ALERT_SET, closes}, {IDC_ALERT_CANCEL, closes}, kAlertAdd}},
        {"ColorSettings",
         orvanta::kCmdColorSettings,
         "Clock Color Settings",
         {},
         {},
         {},
         // The clock's place and shadow are off in glass mode, as it starts.
         {IDC_COLOR_APPEARANCE, IDC_COLOR_TRANSLUCENT, IDC_COLOR_OPACITY, IDC_COLOR_CLOSE},
         {{'o', {IDC_COLOR_CLOSE, closes}}},
         Press{IDC_COLOR_CLOSE, closes},
         nullptr,
         {{IDC_COLOR_CLOSE, closes}}},
        {"DesktopClockOptions",
         orvanta::kCmdDesktopClockOptions,
         "Desktop Clock Options",
         {},
         {},
         {},
         {IDC_DTC_SIZE, IDC_DTC_LEFT, IDC_DTC_LAYOUT, IDC_DTC_TRANSPARENT, IDC_DTC_COLOR,
          IDC_DTC_TRANSLUCENT, IDC_DTC_OPACITY, IDC_DTC_SET, IDC_DTC_CANCEL},
         {{'l', {IDC_DTC_LEFT, checks}},
          {'c', {IDC_DTC_CENTER, checks}},
          {'r', {IDC_DTC_RIGHT, checks}},
          {'e', {IDC_DTC_SET, closes}},
          {'a', {IDC_DTC_CANCEL, closes}}},
         Press{IDC_DTC_CANCEL, closes},
         nullptr,
         {{IDC_DTC_SET, closes}, {IDC_DTC_CANCEL, closes}}},
        {"DisallowSettings",
         orvanta::kCmdDisallowSettings,
         "Clock Disallow Settings",
         {},
         {},
         {},
         {IDC_DISALLOW_APP_NAME1, IDC_DISALLOW_GET_APP1, IDC_DISALLOW_APP_NAME2,
          IDC_DISALLOW_GET_APP2, IDC_DISALLOW_APP_NAME3, IDC_DISALLOW_GET_APP3,
          IDC_DISALLOW_APP_NAME4, IDC_DISALLOW_GET_APP4, IDC_DISALLOW_TRANSLUCENT,
          IDC_DISALLOW_OPACITY, IDC_DISALLOW_SAVE, IDC_DISALLOW_CANCEL},
         {{'s', {IDC_DISALLOW_SAVE, closes}}, {'c', {IDC_DISALLOW_CANCEL, closes}}},
         Press{IDC_DISALLOW_CANCEL, closes},
         nullptr,
         {{IDC_DISALLOW_SAVE, closes}, {IDC_DISALLOW_CANCEL, closes}}},
        {"FormatSettings",
         orvanta::kCmdFormatSettings,
         kFormatCaption,
         {},
         {},
         {},
         {IDC_FORMAT_COMMAND_STRING, IDC_FORMAT_SET, IDC_FORMAT_GET_SAVED, IDC_FORMAT_ABBREVIATED,
          IDC_FORMAT_SHORT_STANDARD, IDC_FORMAT_ASTERISK, IDC_FORMAT_12_HOUR, IDC_FORMAT_NO_AM_PM,
          IDC_FORMAT_LEADING_ZEROS, IDC_FORMAT_NO_SPACES, IDC_FORMAT_SECONDS, IDC_FORMAT_DRIVE_C,
          IDC_FORMAT_TRANSLUCENT, IDC_FORMAT_OPACITY, IDC_FORMAT_CLOSE},
         {{'s', {IDC_FORMAT_SET, Effect::kOpens, kProgramTitle}},
          {'g', {IDC_FORMAT_GET_SAVED, Effect::kOpens, kLibraryCaption}},
          {'o', {IDC_FORMAT_CLOSE, closes}}},
         Press{IDC_FORMAT_CLOSE, closes},
         nullptr,
         {{IDC_FORMAT_CLOSE, closes}, {IDC_FORMAT_SET, Effect::kOpens, kProgramTitle}}},
        {"FormatLibrary",
         orvanta::kCmdFormatSettings,
         kLibraryCaption,
         {{'g', {IDC_FORMAT_GET_SAVED, Effect::kOpens, kLibraryCaption}}},
         {},
         {{"Strings", "ram~time~"}},
         {IDC_LIBRARY_LIST, IDC_LIBRARY_ADD, IDC_LIBRARY_DELETE, IDC_LIBRARY_CLOSE},
         {{'a', kLibraryAdd},
          {'d', {IDC_LIBRARY_DELETE, Effect::kRemovesEntry}},
          {'o', {IDC_LIBRARY_CLOSE, closes}}},
         Press{IDC_LIBRARY_CLOSE, closes},
         nullptr,
         {{IDC_LIBRARY_CLOSE, closes}, kLibraryAdd}},
        {"FormatEditor",
         orvanta::kCmdFormatSettings,
         kEditorCaption,
         {{'g', {IDC_FORMAT_GET_SAVED, Effect::kOpens, kLibraryCaption}}, {'a', kLibraryAdd}},
         {},
         {},
         {IDC_EDITOR_TEXT, IDC_EDITOR_SAVE, IDC_EDITOR_CANCEL},
         {{'s', {IDC_EDITOR_SAVE, closes}}, {'c', {IDC_EDITOR_CANCEL, closes}}},
         Press{IDC_EDITOR_CANCEL, closes},
         nullptr,
         {{IDC_EDITOR_SAVE, closes}, {IDC_EDITOR_CANCEL, closes}}},
        {"HotkeyList",
         orvanta::kCmdHotkeyList,
         "Orvanta Pro Hotkey List",
         {},
         {},
         {},
         {IDC_HOTKEYLIST_CLOSE},
         {},
         Press{IDC_HOTKEYLIST_CLOSE, closes},
         nullptr,
         {{IDC_HOTKEYLIST_CLOSE, closes}}},
        {"LanguageSettings",
         orvanta::kCmdLanguageSettings,
         "Clock Language Settings",
         {},
         {},
         {},
         {IDC_LANGUAGE_DUTCH, IDC_LANGUAGE_TRANSLUCENT, IDC_LANGUAGE_OPACITY, IDC_LANGUAGE_SET,
          IDC_LANGUAGE_CANCEL},
         {{'e', {IDC_LANGUAGE_SET, closes}}, {'a', {IDC_LANGUAGE_CANCEL, closes}}},
         Press{IDC_LANGUAGE_CANCEL, closes},
         nullptr,
         {{IDC_LANGUAGE_SET, closes}, {IDC_LANGUAGE_CANCEL, closes}}},
        {"PopupCalendar",
         orvanta::kCmdCalendar,
         "Popup Calendar",
         {},
         {},
         {},
         {IDC_CALENDAR_MONTHS, IDC_CALENDAR_TRANSLUCENT, IDC_CALENDAR_OPACITY, IDC_CALENDAR_CLOSE},
         {{'o', {IDC_CALENDAR_CLOSE, closes}}},
         Press{IDC_CALENDAR_CLOSE, closes},
         nullptr,
         {{IDC_CALENDAR_CLOSE, closes}}},
        {"RorudiridSettings",
         orvanta::kCmdRorudiridSettings,
         "Clock Rorudirid Settings",
         {},
         {},
         {},
         {IDC_RORUDIRID_CALENDAR, IDC_RORUDIRID_TRANSLUCENT, IDC_RORUDIRID_OPACITY,
          IDC_RORUDIRID_SET, IDC_RORUDIRID_CANCEL},
         {{'e', {IDC_RORUDIRID_SET, closes}}, {'a', {IDC_RORUDIRID_CANCEL, closes}}},
         Press{IDC_RORUDIRID_CANCEL, closes},
         nullptr,
         {{IDC_RORUDIRID_SET, closes}, {IDC_RORUDIRID_CANCEL, closes}}},
        // "Shutdown my computer now!" asks first; its question is answered in
        // ShutdownTime.ShutdownNowAsksFirst, where "No" keeps the session.
        {"ShutdownTime",
         orvanta::kCmdShutdownTime,
         "System Shutdown Time",
         {},
         {},
         {},
         {IDC_SHUTDOWN_TIME, IDC_SHUTDOWN_NOW, IDC_SHUTDOWN_TRANSLUCENT, IDC_SHUTDOWN_OPACITY,
          IDC_SHUTDOWN_SET, IDC_SHUTDOWN_CANCEL},
         // An empty time is refused with a message.
         {{'e', {IDC_SHUTDOWN_SET, Effect::kOpens, nullptr}}, {'a', {IDC_SHUTDOWN_CANCEL, closes}}},
         // Nothing typed: Enter leaves as Escape does.
         Press{IDOK, closes},
         "SDown",
         {{IDC_SHUTDOWN_SET, Effect::kOpens, nullptr}, {IDC_SHUTDOWN_CANCEL, closes}}},
        // Opened by switching the speaking clock on; "Close" is no default.
        {"SpeakTime",
         orvanta::kCmdSpeakMale,
         "Speak Time",
         {},
         {},
         {},
         {IDC_SPEAK_EACH_HOUR, IDC_SPEAK_CLOSE},
         {},
         std::nullopt,
         nullptr,
         {{IDC_SPEAK_CLOSE, closes}}},
    };
}

std::string NameOf(const ::testing::TestParamInfo<DialogCase>& info) {
    return info.param.name;
}

void PrintTo(const DialogCase& c, std::ostream* out) {
    *out << c.name;
}

// The ids of a control's radio group start at its first button.
bool IsRadioButton(HWND control) {
    const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    return driver::ClassName(control) == L"Button" &&
           (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON);
}

// Where Tab stopped in the dialog: the control, or the first button of its
// radio group; 0 for none.
int StopOf(HWND dialog, HWND control) {
    if (!control || !IsChild(dialog, control)) return 0;
    // The inner window of a combined control counts as the control.
    HWND stop = control;
    while (GetAncestor(stop, GA_PARENT) != dialog) stop = GetAncestor(stop, GA_PARENT);
    if (IsRadioButton(stop)) {
        while (!(GetWindowLongW(stop, GWL_STYLE) & WS_GROUP)) {
            const HWND previous = GetWindow(stop, GW_HWNDPREV);
            if (!previous || !IsRadioButton(previous)) break;
            stop = previous;
        }
    }
    return GetDlgCtrlID(stop);
}

LRESULT EntryCount(HWND dialog, int listId) {
    return SendMessageW(GetDlgItem(dialog, listId), LB_GETCOUNT, 0, 0);
}

int ListOf(int buttonId) {
    return buttonId == IDC_ALERT_ADD || buttonId == IDC_ALERT_DELETE ? IDC_ALERT_DATE_LIST
                                                                     : IDC_LIBRARY_LIST;
}

class Keyboard : public FreshSettingsTest, public ::testing::WithParamInterface<DialogCase> {
  protected:
    void SetUp() override {
        FreshSettingsTest::SetUp();
        for (const auto& [name, value] : GetParam().dwords) driver::SetDword(name, value);
        for (const auto& [name, text] : GetParam().texts) driver::SetString(name, text);
        ASSERT_NE(StartOrvanta(), nullptr);
    }

    // Opens the dialog under test, as a person would, and brings it to the
    // front; null, failing the test, when it does not show. Dialogs on the
    // way that are still open (the dialog under test closed, they did not)
    // are taken as they are.
    HWND Open() {
        const DialogCase& c = GetParam();
        const char* first = c.within.empty() ? c.caption : kFormatCaption;
        HWND dialog = ShownDialog(first);
        if (!dialog) dialog = e2e::OpenDialog(MainWindow(), c.command, first);
        EXPECT_NE(dialog, nullptr) << "no \"" << first << "\"";
        for (const Mnemonic& step : c.within) {
            if (!dialog) break;
            const HWND shown = ShownDialog(step.press.opens);
            dialog = shown ? shown : PressAndWaitForNew(dialog, step.letter, step.press.opens);
        }
        if (dialog) {
            EXPECT_TRUE(driver::BringToFront(dialog));
        }
        return dialog;
    }

    static HWND ShownDialog(const char* caption) {
        const std::vector<HWND> shown = e2e::OrvantaDialogs(caption);
        return shown.empty() ? nullptr : shown.front();
    }

    HWND PressAndWaitForNew(HWND dialog, char letter, const char* caption) {
        const std::vector<HWND> before = e2e::OrvantaDialogs(caption);
        PressIn(dialog, {VK_MENU, KeyOf(letter)});
        return e2e::NewDialog(before, caption);
    }

    static WORD KeyOf(char letter) {
        return static_cast<WORD>(std::toupper(static_cast<unsigned char>(letter)));
    }

    // Keys for the dialog, which must be in front to get them.
    static void PressIn(HWND dialog, const std::vector<WORD>& keys) {
        ASSERT_TRUE(driver::BringToFront(dialog));
        driver::PressKeys(keys);
    }

    // Presses the control with `press` (real input), then checks what it did.
    // What opened on the way is closed again with Escape.
    void ExpectEffect(HWND dialog, const Press& press, const std::function<void()>& pressIt) {
        const int list = ListOf(press.id);
        if (press.effect == Effect::kRemovesEntry) {
            SendMessageW(GetDlgItem(dialog, list), LB_SETCURSEL, 0, 0);
        }
        const LRESULT entries = EntryCount(dialog, list);
        const std::vector<HWND> before = e2e::OrvantaDialogs(press.opens);
        pressIt();
        switch (press.effect) {
            case Effect::kCloses:
                EXPECT_TRUE(e2e::WaitUntilGone(dialog)) << "still open";
                break;
            case Effect::kChecks:
                EXPECT_TRUE(driver::WaitUntil([&] { return e2e::IsChecked(dialog, press.id); },
                                              kDialogTimeoutMs))
                    << "not checked";
                break;
            case Effect::kAddsEntry:
            case Effect::kRemovesEntry: {
                const LRESULT expected = entries + (press.effect == Effect::kAddsEntry ? 1 : -1);
                EXPECT_TRUE(driver::WaitUntil([&] { return EntryCount(dialog, list) == expected; },
                                              kDialogTimeoutMs))
                    << EntryCount(dialog, list) << " entries, not " << expected;
                break;
            }
            case Effect::kOpens:
                if (const HWND opened = e2e::NewDialog(before, press.opens)) {
                    PressIn(opened, {VK_ESCAPE});
                    EXPECT_TRUE(e2e::WaitUntilGone(opened)) << "Escape left it open";
                } else {
                    ADD_FAILURE() << "nothing opened";
                }
                break;
        }
    }
};

TEST_P(Keyboard, TabStopsAtEveryControlInReadingOrder) {
    const std::vector<int>& stops = GetParam().tabStops;
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The dialog manager puts the focus on a control as the dialog becomes
    // active; from there each Tab, pressed once the one before has moved
    // the focus, goes round all the stops in order, back to that one.
    int at = 0;
    driver::WaitUntil([&] { return (at = StopOf(dialog, driver::FocusIn(dialog))) != 0; },
                      kDialogTimeoutMs);
    const auto start = std::find(stops.begin(), stops.end(), at);
    ASSERT_NE(start, stops.end()) << "the focus starts at " << at;
    std::vector<int> expected(start, stops.end());
    expected.insert(expected.end(), stops.begin(), start + 1);
    std::vector<int> visited = {at};
    while (visited.size() < expected.size()) {
        PressIn(dialog, {VK_TAB});
        const bool moved = driver::WaitUntil(
            [&] {
                at = StopOf(dialog, driver::FocusIn(dialog));
                return at != 0 && (at != visited.back() || stops.size() == 1);
            },
            kDialogTimeoutMs);
        visited.push_back(moved ? at : 0);
        if (!moved) break;
    }
    EXPECT_EQ(visited, expected) << "0: Tab left the focus where it was";
}

TEST_P(Keyboard, EachUnderlinedLetterPressesItsControl) {
    HWND dialog = nullptr;
    for (const Mnemonic& m : GetParam().mnemonics) {
        SCOPED_TRACE(std::string("Alt+") + m.letter);
        if (!dialog || !IsWindow(dialog)) dialog = Open();
        ASSERT_NE(dialog, nullptr);
        ExpectEffect(dialog, m.press, [&] { PressIn(dialog, {VK_MENU, KeyOf(m.letter)}); });
    }
}

TEST_P(Keyboard, EnterPressesTheDefaultButton) {
    const std::optional<Press>& enter = GetParam().enter;
    if (!enter) GTEST_SKIP() << "no default button";
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ExpectEffect(dialog, *enter, [&] { PressIn(dialog, {VK_RETURN}); });
}

TEST_P(Keyboard, EscapeLeavesAsCancelOrTheCloseBoxDoes) {
    const DialogCase& c = GetParam();
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    PressIn(dialog, {VK_ESCAPE});
    EXPECT_TRUE(e2e::WaitUntilGone(dialog));
    if (c.escapeLeavesUnstored) {
        EXPECT_FALSE(driver::GetDword(c.escapeLeavesUnstored).has_value())
            << "Escape stored " << c.escapeLeavesUnstored << " as \"C&ancel\" does";
    }
}

TEST_P(Keyboard, MouseClickPressesEachMainButton) {
    HWND dialog = nullptr;
    for (const Press& press : GetParam().clicks) {
        SCOPED_TRACE("button " + std::to_string(press.id));
        if (!dialog || !IsWindow(dialog)) dialog = Open();
        ASSERT_NE(dialog, nullptr);
        RECT button;
        ASSERT_TRUE(GetWindowRect(GetDlgItem(dialog, press.id), &button));
        ExpectEffect(dialog, press, [&] {
            ASSERT_TRUE(driver::BringToFront(dialog));
            driver::ClickAt({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
        });
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, Keyboard, ::testing::ValuesIn(DialogCases()), NameOf);

// The maker's link in the about box: Tab reaches it, and Enter or Space
// opens the maker's web address, which Wine's shell traces as it opens it.
class KeyboardAboutBox : public FreshSettingsTest {};

TEST_F(KeyboardAboutBox, LinkOpensWithEnterOrSpace) {
    for (const WORD key : {VK_RETURN, VK_SPACE}) {
        SCOPED_TRACE(key == VK_RETURN ? "Enter" : "Space");
        const driver::WineTrace trace{"-all,+exec", driver::TempPath("orvanta_exec_trace.txt")};
        DeleteFileA(trace.file.c_str());
        if (!StartOrvanta(trace)) return;
        const HWND about = e2e::OpenDialog(MainWindow(), orvanta::kCmdAbout, kProgramTitle);
        ASSERT_NE(about, nullptr);
        ASSERT_TRUE(driver::BringToFront(about));
        // The box opens with the focus on "Close"; one Tab, and only one,
        // brings it to the link.
        const HWND link = GetDlgItem(about, IDC_ABOUT_LINK);
        ASSERT_TRUE(driver::WaitUntil(
            [&] { return driver::FocusIn(about) == GetDlgItem(about, IDC_ABOUT_CLOSE); },
            kDialogTimeoutMs));
        driver::PressKeys({VK_TAB});
        ASSERT_TRUE(
            driver::WaitUntil([&] { return driver::FocusIn(about) == link; }, kDialogTimeoutMs));
        driver::PressKeys({key});
        EXPECT_TRUE(driver::WaitUntil(
            [&] {
                return driver::ReadWholeFile(trace.file).find("orvanta.example") !=
                       std::string::npos;
            },
            kDialogTimeoutMs));
        EXPECT_TRUE(IsWindow(about)) << "the link leaves the box open";
    }
}

// A second settings command while a dialog is open opens nothing, but shows
// the user the dialog in the way: the modeless ones, the modal one, and the
// hotkey list, which has a guard of its own.
class KeyboardGuard : public FreshSettingsTest {};

TEST_F(KeyboardGuard, RefusedCommandBringsTheOpenDialogToTheFront) {
    const struct {
        WORD command;
        const char* caption;
        WORD refused;
    } cases[] = {
        {orvanta::kCmdLanguageSettings, "Clock Language Settings", orvanta::kCmdAbout},
        {orvanta::kCmdDisallowSettings, "Clock Disallow Settings", orvanta::kCmdFormatSettings},
        {orvanta::kCmdHotkeyList, "Orvanta Pro Hotkey List", orvanta::kCmdHotkeyList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        ASSERT_NE(StartOrvanta(), nullptr);
        const HWND dialog = e2e::OpenDialog(MainWindow(), c.command, c.caption);
        ASSERT_NE(dialog, nullptr);
        driver::TestWindow other(L"In front of the dialog");
        other.BringToFront();
        ASSERT_EQ(GetForegroundWindow(), other.Handle());
        PostMessageA(MainWindow(), WM_COMMAND, c.refused, 0);
        EXPECT_TRUE(
            driver::WaitUntil([&] { return GetForegroundWindow() == dialog; }, kDialogTimeoutMs));
        EXPECT_EQ(e2e::OrvantaDialogs(nullptr).size(), 1u) << "the refused command opened nothing";
    }
}

}  // namespace
