#include "dialogs/alert_settings.h"

#include <commctrl.h>
#include <commdlg.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "alerts/alert_date_list.h"
#include "alerts/alert_rules.h"
#include "common/dialog_shape.h"
#include "program/command_ids.h"
#include "program/dialog_look.h"
#include "program/main_window_messages.h"
#include "program/on_demand_libraries.h"
#include "program/program_state.h"
#include "program/radio_choice.h"
#include "resources/resource.h"
#include "settings/settings.h"

namespace dialogs {
namespace {

using orvanta::IsChecked;
using settings::CopyText;
using settings::Settings;

constexpr int kTimeLimit = 5;
// ANote is stored as 500 bytes: 499 characters always leave room for its NUL.
constexpr int kNoteLimit = 499;
constexpr int kPickerTextLimit = 19;
// A path is stored as 128 bytes, its NUL included.
constexpr DWORD kChooserPathSize = 128;
constexpr char kDateListValue[] = "DStrings";
constexpr char kChooserTitle[] = "Select a file . .";
constexpr char kChooserFolder[] = "C:\\";
constexpr char kInvalidTime[] = "Alert time appears invalid.";

// What "Alert date" switches on and off.
constexpr int kDateControls[] = {IDC_ALERT_DATE_PICKER, IDC_ALERT_DATE_LIST, IDC_ALERT_ADD,
                                 IDC_ALERT_DELETE};
constexpr auto kAmPm = orvanta::RadioButtons<uint32_t>({
    {IDC_ALERT_AM, settings::kAmChosen},
    {IDC_ALERT_PM, settings::kPmChosen},
});
// What the hourly, half-hourly and quarter-hourly timings switch off.
constexpr int kSetTimeControls[] = {IDC_ALERT_TIME, IDC_ALERT_AM,          IDC_ALERT_PM,
                                    IDC_ALERT_DATE, IDC_ALERT_DATE_PICKER, IDC_ALERT_DATE_LIST,
                                    IDC_ALERT_ADD,  IDC_ALERT_DELETE};

constexpr auto kTimings = orvanta::RadioButtons<uint32_t>({
    {IDC_ALERT_AT_SET_TIMES, settings::kAlertAtSetTimes},
    {IDC_ALERT_EACH_HOUR, settings::kAlertEachHour},
    {IDC_ALERT_EACH_HALF_HOUR, settings::kAlertEachHalfHour},
    {IDC_ALERT_EACH_QUARTER_HOUR, settings::kAlertEachQuarterHour},
});

// What an alert type radio button stores: one visible or one audible action.
struct AlertAction {
    uint32_t Visual;
    uint32_t Audible;
    constexpr bool operator==(const AlertAction& other) const {
        return Visual == other.Visual && Audible == other.Audible;
    }
};
constexpr AlertAction kPopupAction = {settings::kPopupMessage, settings::kNoAudibleAlert};
constexpr auto kActions = orvanta::RadioButtons<AlertAction>({
    {IDC_ALERT_WAVE, {settings::kNoVisualAlert, settings::kSoundFile}},
    {IDC_ALERT_PICTURE, {settings::kPicture, settings::kNoAudibleAlert}},
    {IDC_ALERT_VIDEO, {settings::kVideo, settings::kNoAudibleAlert}},
    {IDC_ALERT_PROGRAM, {settings::kProgram, settings::kNoAudibleAlert}},
    {IDC_ALERT_TONE, {settings::kNoVisualAlert, settings::kRepeatingTone}},
    {IDC_ALERT_POPUP, kPopupAction},
});

// A chooser button, the path it sets and the file types it offers.
struct FileChoice {
    int id;
    char (Settings::*path)[settings::kPathSize];
    const char* filter;
};
constexpr FileChoice kFileChoices[] = {
    {IDC_ALERT_CHOOSE_WAVE, &Settings::WName, "WAV File ( *.wav )\0*.wav\0"},
    {IDC_ALERT_CHOOSE_PICTURE, &Settings::BName, "BMP File ( *.bmp )\0*.bmp\0"},
    {IDC_ALERT_CHOOSE_VIDEO, &Settings::AName, "AVI File ( *.avi )\0*.avi\0"},
    {IDC_ALERT_CHOOSE_PROGRAM, &Settings::YName,
     "Program File ( *.exe )\0*.exe\0Batch File ( *.bat )\0*.bat\0All Files ( *.* )\0*.*\0"},
};

template <size_t N>
void EnableControls(HWND dialog, const int (&ids)[N], bool on) {
    for (int id : ids) EnableWindow(GetDlgItem(dialog, id), on);
}

// At most `limit` characters of the control's text.
std::string ControlText(HWND dialog, int id, int limit) {
    std::vector<char> text(limit + 1, '\0');
    GetDlgItemTextA(dialog, id, text.data(), limit + 1);
    return text.data();
}

std::string PickerText(HWND dialog) {
    return ControlText(dialog, IDC_ALERT_DATE_PICKER, kPickerTextLimit);
}

std::vector<std::string> ListEntries(HWND list) {
    std::vector<std::string> entries;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, i, 0);
        std::vector<char> text(length > 0 ? length + 1 : 1, '\0');
        if (length > 0) SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        entries.emplace_back(text.data());
    }
    return entries;
}

void StoreDateList(HWND list) {
    const std::string stored = alerts::StoredDateList(ListEntries(list));
    settings::WriteList(orvanta::g_settingsKey, kDateListValue, stored.data(),
                        static_cast<uint32_t>(stored.size()));
}

void FillDateList(HWND list) {
    char stored[alerts::kDateListSize];
    bool truncated = false;
    const uint32_t size = settings::ReadList(orvanta::g_settingsKey, kDateListValue, stored,
                                             sizeof stored, &truncated);
    if (size == 0) return;
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& entry : alerts::DateListEntries(stored, size)) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }
}

bool RunFileChooser(HWND dialog, const char* filter, char* file) {
    OPENFILENAMEA chooser = {};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = dialog;
    chooser.lpstrFilter = filter;
    chooser.lpstrFile = file;
    chooser.nMaxFile = kChooserPathSize;
    chooser.lpstrInitialDir = kChooserFolder;
    chooser.lpstrTitle = kChooserTitle;
    chooser.Flags = OFN_FILEMUSTEXIST | OFN_LONGNAMES;
    return ondemand::GetOpenFileNameA(&chooser) != FALSE;
}

// The chooser works on a copy: when it fails, for a path longer than its
// buffer, it leaves the size it wanted in the buffer's first bytes. A current
// path it refuses as a file name must not keep it from opening.
void ChooseFile(HWND dialog, const FileChoice& choice) {
    char(&path)[settings::kPathSize] = orvanta::g_settings.*choice.path;
    char file[kChooserPathSize];
    CopyText(file, path);
    bool chosen = RunFileChooser(dialog, choice.filter, file);
    if (!chosen && ondemand::CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
        CopyText(file, "");
        chosen = RunFileChooser(dialog, choice.filter, file);
    }
    if (chosen) CopyText(path, file);
}

// Whether two settings blocks choose the same alert. DString is left out:
// the picker shows today when the dialog opens, not the stored date.
bool SameAlert(const Settings& a, const Settings& b) {
    const auto same = [](const char* x, const char* y) { return std::strcmp(x, y) == 0; };
    return a.AType == b.AType && a.Visual == b.Visual && a.Audible == b.Audible &&
           a.DTPick == b.DTPick && a.IBflag == b.IBflag && same(a.TAlert, b.TAlert) &&
           same(a.ANote, b.ANote) && same(a.WName, b.WName) && same(a.BName, b.BName) &&
           same(a.AName, b.AName) && same(a.YName, b.YName);
}

void ShowInvalidTime(HWND dialog) {
    MessageBoxA(dialog, kInvalidTime, nullptr, MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
}

// Escape and the close box leave the alert as it was; "C&ancel" disarms, so
// it is no default button: Enter sets what was changed, and otherwise
// leaves as Escape does.
struct AlertSettings {
    static constexpr int kEscapeButton = dialog::kCloseBox;
    transparency::DialogControls transparency{orvanta::TransparencyStore(), IDC_ALERT_TRANSLUCENT,
                                              IDC_ALERT_OPACITY};
    // The close box puts back what the dialog changed in memory without
    // storing it, so the alerts go on as they were armed.
    const Settings opening = orvanta::g_settings;
    // "A&dd" and "De&lete" store the list at once: a change all the same.
    bool listChanged = false;

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        if (transparency.Handle(dialog, message, wParam, lParam)) return dialog::kHandled;
        switch (message) {
            case WM_INITDIALOG:
                OnInitDialog(dialog);
                return dialog::kKeepFocus;
            case WM_COMMAND:
                if (const dialog::Command command = dialog::CommandOf(wParam);
                    command.code == BN_CLICKED) {
                    OnClick(dialog, command.id);
                }
                return dialog::kHandled;
            case WM_NOTIFY:
                OnNotify(dialog, *reinterpret_cast<const NMHDR*>(lParam));
                return dialog::kHandled;
            case WM_CLOSE:
                OnCloseBox(dialog);
                return dialog::kHandled;
            default:
                return dialog::kNotHandled;
        }
    }

    void OnInitDialog(HWND dialog) {
        const Settings& s = orvanta::g_settings;
        transparency.Open(dialog);
        FillDateList(GetDlgItem(dialog, IDC_ALERT_DATE_LIST));
        SendDlgItemMessageA(dialog, IDC_ALERT_TIME, EM_LIMITTEXT, kTimeLimit, 0);
        SetDlgItemTextA(dialog, IDC_ALERT_TIME, s.TAlert);
        SendDlgItemMessageA(dialog, IDC_ALERT_NOTE, EM_LIMITTEXT, kNoteLimit, 0);
        SetDlgItemTextA(dialog, IDC_ALERT_NOTE, s.ANote);
        const bool dated = s.DTPick != settings::kSingleDailyTime;
        CheckDlgButton(dialog, IDC_ALERT_DATE, dated ? BST_CHECKED : BST_UNCHECKED);
        EnableControls(dialog, kDateControls, dated);
        ShowTiming(dialog, s.AType);
        ShowAction(dialog, s);
        if (s.HFormat == settings::kTwentyFourHourClock) kAmPm.Enable(dialog, false);
        kAmPm.Show(dialog,
                   s.IBflag == settings::kAmChosen ? settings::kAmChosen : settings::kPmChosen);
    }

    // A stored timing no button stands for selects none and changes nothing.
    static void ShowTiming(HWND dialog, uint32_t aType) {
        for (const auto& timing : kTimings.buttons) {
            if (timing.value != aType) continue;
            kTimings.Show(dialog, aType);
            if (aType == settings::kAlertAtSetTimes) {
                SetFocus(GetDlgItem(dialog, IDC_ALERT_TIME));
            } else {
                EnableControls(dialog, kSetTimeControls, false);
                SetFocus(GetDlgItem(dialog, timing.id));
            }
        }
    }

    // A visible action decides; without one, the audible action does.
    static std::optional<AlertAction> StoredAction(const Settings& s) {
        for (const auto& button : kActions.buttons) {
            const AlertAction& action = button.value;
            const bool stored = s.Visual != settings::kNoVisualAlert
                                    ? action.Visual == s.Visual
                                    : action == AlertAction{s.Visual, s.Audible};
            if (stored) return action;
        }
        return std::nullopt;
    }

    // The note stays open to typing unless another action is chosen.
    static void ShowAction(HWND dialog, const Settings& s) {
        const std::optional<AlertAction> action = StoredAction(s);
        if (action) kActions.Show(dialog, *action);
        EnableWindow(GetDlgItem(dialog, IDC_ALERT_NOTE), !action || *action == kPopupAction);
    }

    void OnClick(HWND dialog, int id) {
        switch (id) {
            case IDC_ALERT_AM:
                ChooseAmPm(dialog, settings::kAmChosen);
                break;
            case IDC_ALERT_PM:
                ChooseAmPm(dialog, settings::kPmChosen);
                break;
            case IDC_ALERT_DATE:
                SwitchAlertDate(dialog);
                break;
            case IDC_ALERT_AT_SET_TIMES:
                ChooseSetTimes(dialog);
                break;
            case IDC_ALERT_EACH_HOUR:
            case IDC_ALERT_EACH_HALF_HOUR:
            case IDC_ALERT_EACH_QUARTER_HOUR:
                EnableControls(dialog, kSetTimeControls, false);
                break;
            case IDC_ALERT_POPUP:
                EnableWindow(GetDlgItem(dialog, IDC_ALERT_NOTE), TRUE);
                SetFocus(GetDlgItem(dialog, IDC_ALERT_NOTE));
                break;
            case IDC_ALERT_TONE:
            case IDC_ALERT_WAVE:
            case IDC_ALERT_PICTURE:
            case IDC_ALERT_VIDEO:
            case IDC_ALERT_PROGRAM:
                EnableWindow(GetDlgItem(dialog, IDC_ALERT_NOTE), FALSE);
                break;
            case IDC_ALERT_ADD:
                AddEntry(dialog);
                break;
            case IDC_ALERT_DELETE:
                DeleteSelectedEntry(dialog);
                break;
            case IDC_ALERT_SET:
                Arm(dialog);
                break;
            case IDOK:
                OnEnter(dialog);
                break;
            case IDC_ALERT_CANCEL:
                Disarm(dialog);
                break;
            default:
                OnChooserClick(dialog, id);
                break;
        }
    }

    // Exactly one of the pair is ticked, whichever was clicked.
    static void ChooseAmPm(HWND dialog, uint32_t choice) {
        kAmPm.Show(dialog, choice);
        orvanta::g_settings.IBflag = choice;
    }

    static void SwitchAlertDate(HWND dialog) {
        const bool dated = IsChecked(dialog, IDC_ALERT_DATE);
        EnableControls(dialog, kDateControls, dated);
        orvanta::g_settings.DTPick = dated ? settings::kDateList : settings::kSingleDailyTime;
    }

    static void ChooseSetTimes(HWND dialog) {
        EnableWindow(GetDlgItem(dialog, IDC_ALERT_TIME), TRUE);
        if (orvanta::g_settings.HFormat != settings::kTwentyFourHourClock) {
            kAmPm.Enable(dialog, true);
        }
        EnableWindow(GetDlgItem(dialog, IDC_ALERT_DATE), TRUE);
        EnableControls(dialog, kDateControls, IsChecked(dialog, IDC_ALERT_DATE));
        SetFocus(GetDlgItem(dialog, IDC_ALERT_TIME));
    }

    static void OnChooserClick(HWND dialog, int id) {
        for (const FileChoice& choice : kFileChoices) {
            if (choice.id == id) ChooseFile(dialog, choice);
        }
    }

    // Every change of the list is stored at once. A time that can never
    // come is refused; an entry already listed is shown, not added again.
    void AddEntry(HWND dialog) {
        const HWND list = GetDlgItem(dialog, IDC_ALERT_DATE_LIST);
        const std::string entry =
            alerts::DateListEntry(ControlText(dialog, IDC_ALERT_TIME, kTimeLimit),
                                  orvanta::g_settings, PickerText(dialog));
        if (!alerts::DateListEntryTimeCanCome(orvanta::g_settings, entry)) {
            ShowInvalidTime(dialog);
            return;
        }
        const LRESULT listed = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(entry.c_str()));
        if (listed != LB_ERR) {
            SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(listed), 0);
            return;
        }
        if (!alerts::DateListHasRoomFor(ListEntries(list), entry)) return;
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        StoreDateList(list);
        listChanged = true;
    }

    void DeleteSelectedEntry(HWND dialog) {
        const HWND list = GetDlgItem(dialog, IDC_ALERT_DATE_LIST);
        const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
        if (selected == LB_ERR) return;
        SendMessageA(list, LB_DELETESTRING, selected, 0);
        StoreDateList(list);
        listChanged = true;
    }

    void OnEnter(HWND dialog) {
        Settings chosen = orvanta::g_settings;
        TakeControls(dialog, chosen);
        if (listChanged || !SameAlert(chosen, opening)) {
            Arm(dialog);
        } else {
            SendMessageA(dialog, WM_CLOSE, 0, 0);
        }
    }

    // A single daily time that can never come is refused, and nothing
    // changes: an armed alert stays armed.
    static void Arm(HWND dialog) {
        Settings chosen = orvanta::g_settings;
        TakeControls(dialog, chosen);
        const bool singleTime = chosen.AType == settings::kAlertAtSetTimes &&
                                chosen.DTPick == settings::kSingleDailyTime;
        if (singleTime && !alerts::AlertTimeCanCome(chosen, chosen.TAlert)) {
            ShowInvalidTime(dialog);
            return;
        }
        TakeControls(dialog, orvanta::g_settings);
        orvanta::g_settings.AFlag = 1;
        StoreAndClose(dialog);
    }

    // What "S&et" stores, as the controls stand.
    static void TakeControls(HWND dialog, Settings& s) {
        s.Visual = settings::kNoVisualAlert;
        s.Audible = settings::kNoAudibleAlert;
        CopyText(s.TAlert, alerts::WithoutBlanks(ControlText(dialog, IDC_ALERT_TIME, kTimeLimit)));
        if (IsChecked(dialog, IDC_ALERT_DATE)) {
            CopyText(s.DString, PickerText(dialog));
            s.DTPick = settings::kDateList;
        } else {
            s.DTPick = settings::kSingleDailyTime;
        }
        if (const auto timing = kTimings.Selected(dialog)) s.AType = *timing;
        if (const auto action = kActions.Selected(dialog)) {
            s.Visual = action->Visual;
            s.Audible = action->Audible;
        }
        CopyText(s.ANote, ControlText(dialog, IDC_ALERT_NOTE, kNoteLimit));
    }

    // Whatever the dialog changed in memory is stored with it.
    static void Disarm(HWND dialog) {
        orvanta::g_settings.AFlag = 0;
        StoreAndClose(dialog);
    }

    // The menu item's mark follows AFlag.
    static void StoreAndClose(HWND dialog) {
        settings::Write(orvanta::g_settingsKey, orvanta::g_settings, settings::kAlert);
        PostMessageA(orvanta::g_mainWindow, orvanta::kMenuCheckMessage, orvanta::kCmdAlertSettings,
                     orvanta::g_settings.AFlag == 1);
        orvanta::CloseModelessDialog(dialog, orvanta::kCmdAlertSettings);
    }

    // The picker's date is taken when it gets the focus while dates are used.
    static void OnNotify(HWND dialog, const NMHDR& header) {
        if (header.idFrom != IDC_ALERT_DATE_PICKER || header.code != NM_SETFOCUS) return;
        if (orvanta::g_settings.DTPick == settings::kDateList) {
            CopyText(orvanta::g_settings.DString, PickerText(dialog));
        }
    }

    // The date list stays as stored; everything else the dialog changed in
    // memory goes back to what it was at opening.
    void OnCloseBox(HWND dialog) {
        Settings& s = orvanta::g_settings;
        s.DTPick = opening.DTPick;
        s.IBflag = opening.IBflag;
        std::memcpy(s.DString, opening.DString, sizeof s.DString);
        for (const FileChoice& choice : kFileChoices) {
            std::memcpy(s.*choice.path, opening.*choice.path, settings::kPathSize);
        }
        orvanta::CloseModelessDialog(dialog, orvanta::kCmdAlertSettings);
    }
};

}  // namespace

HWND OpenAlertSettings(HWND mainWindow) {
    return dialog::OpenModeless("ORVALERTER", mainWindow, std::make_unique<AlertSettings>());
}

}  // namespace dialogs
