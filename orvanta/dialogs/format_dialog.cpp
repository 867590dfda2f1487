#include "dialogs/format_dialog.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "dialog_shape.h"
#include "dialogs/format_library.h"
#include "program/command_ids.h"
#include "program/dialog_look.h"
#include "program/program_state.h"
#include "resources/resource.h"
#include "settings/settings.h"

namespace dialogs {
namespace {

using settings::Settings;

constexpr int kCommandStringLimit = 60;
// At most 133 characters and their NUL: the 134 bytes that are stored.
constexpr int kLayoutTextSize = settings::kLayoutSize - 1;
constexpr char kCommandStringSet[] = "New command string set!";

// A radio button and the value it stands for.
template <typename T>
struct Choice {
    int id;
    T value;
};

constexpr Choice<uint32_t> kDateSeparators[] = {
    {IDC_FORMAT_DATE_SLASH, settings::kDateWithSlashes},
    {IDC_FORMAT_DATE_DOT, settings::kDateWithDots},
    {IDC_FORMAT_DATE_DASH, settings::kDateWithDashes},
};
constexpr Choice<char> kOutputSeparators[] = {
    {IDC_FORMAT_ASTERISK, '*'}, {IDC_FORMAT_BLANK, ' '},        {IDC_FORMAT_COMMA, ','},
    {IDC_FORMAT_DASH, '-'},     {IDC_FORMAT_DOT, '.'},          {IDC_FORMAT_SLASH, '/'},
    {IDC_FORMAT_TILDE, '~'},    {IDC_FORMAT_VERTICAL_BAR, '|'},
};
constexpr Choice<uint32_t> kDrives[] = {
    {IDC_FORMAT_DRIVE_C, 1}, {IDC_FORMAT_DRIVE_D, 2}, {IDC_FORMAT_DRIVE_E, 3},
    {IDC_FORMAT_DRIVE_F, 4}, {IDC_FORMAT_DRIVE_G, 5}, {IDC_FORMAT_DRIVE_H, 6},
};
// Check boxes whose setting is 1 when ticked and 0 when not.
constexpr Choice<uint32_t Settings::*> kSwitches[] = {
    {IDC_FORMAT_NO_AM_PM, &Settings::NoCase},
    {IDC_FORMAT_NO_SPACES, &Settings::Bspacer},
    {IDC_FORMAT_ABBREVIATED, &Settings::DMShort},
    {IDC_FORMAT_LEADING_ZEROS, &Settings::LZero},
};

bool IsChecked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void CheckIf(HWND dialog, int id, bool on) {
    if (on) CheckDlgButton(dialog, id, BST_CHECKED);
}

// A stored value that no button stands for checks none.
template <typename T, size_t N>
void CheckButtonOf(HWND dialog, const Choice<T> (&choices)[N], T value) {
    for (const Choice<T>& choice : choices) CheckIf(dialog, choice.id, choice.value == value);
}

// With no button checked the setting keeps what it holds.
template <typename T, size_t N>
T CheckedValue(HWND dialog, const Choice<T> (&choices)[N], T current) {
    for (const Choice<T>& choice : choices) {
        if (IsChecked(dialog, choice.id)) return choice.value;
    }
    return current;
}

void EnableDateSeparators(HWND dialog, bool on) {
    for (const Choice<uint32_t>& choice : kDateSeparators) {
        EnableWindow(GetDlgItem(dialog, choice.id), on);
    }
}

struct FormatDialog {
    transparency::DialogControls transparency{orvanta::TransparencyStore(), IDC_FORMAT_TRANSLUCENT,
                                              IDC_FORMAT_OPACITY};

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_INITDIALOG:
                OnInitDialog(dialog);
                return FALSE;  // the focus is set
            case WM_COMMAND:
                OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
                return 0;
            case WM_VSCROLL:
                transparency.OnScroll(dialog, wParam, lParam);
                return 0;
            case WM_CLOSE:
                orvanta::CloseModelessDialog(dialog, orvanta::kCmdFormatSettings);
                return 0;
            default:
                return 0;
        }
    }

    void OnInitDialog(HWND dialog) {
        orvanta::SetDialogIcon(dialog);
        transparency.Open(dialog);
        SendDlgItemMessageA(dialog, IDC_FORMAT_COMMAND_STRING, EM_LIMITTEXT, kCommandStringLimit,
                            0);
        SetDlgItemTextA(dialog, IDC_FORMAT_COMMAND_STRING, orvanta::g_settings.Layout);
        ShowFormat(dialog, orvanta::g_settings);
        SetFocus(dialog);
    }

    static void ShowFormat(HWND dialog, const Settings& s) {
        CheckDlgButton(
            dialog,
            s.HFormat == settings::kTwelveHourClock ? IDC_FORMAT_12_HOUR : IDC_FORMAT_24_HOUR,
            BST_CHECKED);
        for (const auto& choice : kSwitches) CheckIf(dialog, choice.id, s.*choice.value == 1);
        if (s.ShortD != settings::kDateWithNames) {
            CheckDlgButton(dialog, IDC_FORMAT_SHORT_STANDARD, BST_CHECKED);
            CheckButtonOf(dialog, kDateSeparators, s.ShortD);
        } else {
            EnableDateSeparators(dialog, false);
        }
        CheckIf(dialog, IDC_FORMAT_SECONDS, s.SecFlag != 0);
        CheckButtonOf(dialog, kOutputSeparators, s.TSpacer);
        CheckButtonOf(dialog, kDrives, s.DriveNum);
    }

    // Every command, the edit's notifications while the user types among
    // them, stores the format group. "Close" is handled last, so that the
    // controls are read back before the dialog is gone.
    void OnCommand(HWND dialog, WORD id, WORD code) {
        if (id == IDC_FORMAT_SET) SetNewCommandString(dialog);
        if (id == IDC_FORMAT_GET_SAVED) PickSavedCommandString(dialog);
        if (code == BN_CLICKED) OnClick(dialog, id);
        settings::Write(orvanta::g_settingsKey, orvanta::g_settings, settings::kFormat);
        if (id == IDC_FORMAT_CLOSE) SendMessageA(dialog, WM_CLOSE, 0, 0);
    }

    // Any text is taken, an empty one too: the clock skips what it does
    // not know.
    static void SetNewCommandString(HWND dialog) {
        GetDlgItemTextA(dialog, IDC_FORMAT_COMMAND_STRING, orvanta::g_settings.Layout,
                        kLayoutTextSize);
        MessageBoxA(dialog, kCommandStringSet, orvanta::kMainWindowClass,
                    MB_ICONINFORMATION | MB_SYSTEMMODAL);
    }

    // The picked string waits in the edit until it is set.
    static void PickSavedCommandString(HWND dialog) {
        if (const std::optional<std::string> picked = RunFormatLibrary(dialog)) {
            SetDlgItemTextA(dialog, IDC_FORMAT_COMMAND_STRING, picked->c_str());
        }
    }

    void OnClick(HWND dialog, WORD id) {
        if (id == IDC_FORMAT_TRANSLUCENT) transparency.OnCheckBoxClicked(dialog);
        if (id == IDC_FORMAT_SHORT_STANDARD) SwitchShortStandard(dialog);
        ReadFormat(dialog, orvanta::g_settings);
    }

    // Turning the numeric date on starts it with "/".
    static void SwitchShortStandard(HWND dialog) {
        const bool on = IsChecked(dialog, IDC_FORMAT_SHORT_STANDARD);
        EnableDateSeparators(dialog, on);
        if (!on) return;
        orvanta::g_settings.ShortD = settings::kDateWithSlashes;
        CheckRadioButton(dialog, IDC_FORMAT_DATE_SLASH, IDC_FORMAT_DATE_DASH,
                         IDC_FORMAT_DATE_SLASH);
    }

    static void ReadFormat(HWND dialog, Settings& s) {
        if (IsChecked(dialog, IDC_FORMAT_12_HOUR)) {
            s.HFormat = settings::kTwelveHourClock;
            s.AmPmCase = settings::kAmPmShown;
        } else if (IsChecked(dialog, IDC_FORMAT_24_HOUR)) {
            s.HFormat = settings::kTwentyFourHourClock;
            s.AmPmCase = settings::kAmPmHidden;
        }
        for (const auto& choice : kSwitches) s.*choice.value = IsChecked(dialog, choice.id);
        s.SecFlag = IsChecked(dialog, IDC_FORMAT_SECONDS);
        s.ShortD = IsChecked(dialog, IDC_FORMAT_SHORT_STANDARD)
                       ? CheckedValue(dialog, kDateSeparators, s.ShortD)
                       : settings::kDateWithNames;
        s.TSpacer = CheckedValue(dialog, kOutputSeparators, s.TSpacer);
        s.DriveNum = CheckedValue(dialog, kDrives, s.DriveNum);
    }
};

}  // namespace

HWND OpenFormatDialog(HWND mainWindow) {
    return dialog::OpenModeless("ORVFORMAT", mainWindow, std::make_unique<FormatDialog>());
}

}  // namespace dialogs
