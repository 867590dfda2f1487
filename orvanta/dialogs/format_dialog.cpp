#include "dialogs/format_dialog.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "common/dialog_shape.h"
#include "dialogs/format_library.h"
#include "program/command_ids.h"
#include "program/dialog_look.h"
#include "program/program_state.h"
#include "program/radio_choice.h"
#include "resources/resource.h"
#include "settings/settings.h"

namespace dialogs {
namespace {

using settings::Settings;

constexpr int kCommandStringLimit = 60;
// At most 133 characters and their NUL: the 134 bytes that are stored.
constexpr int kLayoutTextSize = settings::kLayoutSize - 1;
constexpr char kCommandStringSet[] = "New command string set!";

using orvanta::IsChecked;
using orvanta::RadioButtons;

constexpr auto kHourFormats = RadioButtons<uint32_t>({
    {IDC_FORMAT_12_HOUR, settings::kTwelveHourClock},
    {IDC_FORMAT_24_HOUR, settings::kTwentyFourHourClock},
});
constexpr auto kDateSeparators = RadioButtons<uint32_t>({
    {IDC_FORMAT_DATE_SLASH, settings::kDateWithSlashes},
    {IDC_FORMAT_DATE_DOT, settings::kDateWithDots},
    {IDC_FORMAT_DATE_DASH, settings::kDateWithDashes},
});
constexpr auto kOutputSeparators = RadioButtons<char>({
    {IDC_FORMAT_ASTERISK, '*'},
    {IDC_FORMAT_BLANK, ' '},
    {IDC_FORMAT_COMMA, ','},
    {IDC_FORMAT_DASH, '-'},
    {IDC_FORMAT_DOT, '.'},
    {IDC_FORMAT_SLASH, '/'},
    {IDC_FORMAT_TILDE, '~'},
    {IDC_FORMAT_VERTICAL_BAR, '|'},
});
constexpr auto kDrives = RadioButtons<uint32_t>({
    {IDC_FORMAT_DRIVE_C, 1},
    {IDC_FORMAT_DRIVE_D, 2},
    {IDC_FORMAT_DRIVE_E, 3},
    {IDC_FORMAT_DRIVE_F, 4},
    {IDC_FORMAT_DRIVE_G, 5},
    {IDC_FORMAT_DRIVE_H, 6},
});

// A check box whose setting is 1 when ticked and 0 when not.
struct Switch {
    int id;
    uint32_t Settings::*setting;
};
constexpr Switch kSwitches[] = {
    {IDC_FORMAT_NO_AM_PM, &Settings::NoCase},
    {IDC_FORMAT_NO_SPACES, &Settings::Bspacer},
    {IDC_FORMAT_ABBREVIATED, &Settings::DMShort},
    {IDC_FORMAT_LEADING_ZEROS, &Settings::LZero},
};

void CheckIf(HWND dialog, int id, bool on) {
    if (on) CheckDlgButton(dialog, id, BST_CHECKED);
}

struct FormatDialog {
    static constexpr int kEscapeButton = dialog::kCloseBox;
    transparency::DialogControls transparency{orvanta::TransparencyStore(), IDC_FORMAT_TRANSLUCENT,
                                              IDC_FORMAT_OPACITY};

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        // The box's click goes on to OnCommand: every command stores the
        // format group, that one too.
        if (transparency.Handle(dialog, message, wParam, lParam) && message == WM_VSCROLL) {
            return dialog::kHandled;
        }
        switch (message) {
            case WM_INITDIALOG:
                OnInitDialog(dialog);
                return dialog::kKeepFocus;
            case WM_COMMAND:
                OnCommand(dialog, dialog::CommandOf(wParam));
                return dialog::kHandled;
            case WM_CLOSE:
                orvanta::CloseModelessDialog(dialog, orvanta::kCmdFormatSettings);
                return dialog::kHandled;
            default:
                return dialog::kNotHandled;
        }
    }

    void OnInitDialog(HWND dialog) {
        transparency.Open(dialog);
        SendDlgItemMessageA(dialog, IDC_FORMAT_COMMAND_STRING, EM_LIMITTEXT, kCommandStringLimit,
                            0);
        SetDlgItemTextA(dialog, IDC_FORMAT_COMMAND_STRING, orvanta::g_settings.Layout);
        ShowFormat(dialog, orvanta::g_settings);
        SetFocus(dialog);
    }

    // A stored value that no button stands for checks none, except that
    // any hour format but the 12-hour one shows as 24-hour.
    static void ShowFormat(HWND dialog, const Settings& s) {
        kHourFormats.Show(dialog, s.HFormat == settings::kTwelveHourClock
                                      ? settings::kTwelveHourClock
                                      : settings::kTwentyFourHourClock);
        for (const Switch& box : kSwitches) CheckIf(dialog, box.id, s.*box.setting == 1);
        if (s.ShortD != settings::kDateWithNames) {
            CheckDlgButton(dialog, IDC_FORMAT_SHORT_STANDARD, BST_CHECKED);
            kDateSeparators.Show(dialog, s.ShortD);
        } else {
            kDateSeparators.Enable(dialog, false);
        }
        CheckIf(dialog, IDC_FORMAT_SECONDS, s.SecFlag != 0);
        kOutputSeparators.Show(dialog, s.TSpacer);
        kDrives.Show(dialog, s.DriveNum);
    }

    // Every command, the edit's notifications while the user types among
    // them, stores the format group. "Close" is handled last, so that the
    // controls are read back before the dialog is gone.
    void OnCommand(HWND dialog, dialog::Command command) {
        if (command.id == IDC_FORMAT_SET) SetNewCommandString(dialog);
        if (command.id == IDC_FORMAT_GET_SAVED) PickSavedCommandString(dialog);
        if (command.code == BN_CLICKED) OnClick(dialog, command.id);
        settings::Write(orvanta::g_settingsKey, orvanta::g_settings, settings::kFormat);
        if (command.id == IDC_FORMAT_CLOSE) SendMessageA(dialog, WM_CLOSE, 0, 0);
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

    void OnClick(HWND dialog, int id) {
        if (id == IDC_FORMAT_SHORT_STANDARD) SwitchShortStandard(dialog);
        ReadFormat(dialog, orvanta::g_settings);
    }

    // Turning the numeric date on starts it with "/".
    static void SwitchShortStandard(HWND dialog) {
        const bool on = IsChecked(dialog, IDC_FORMAT_SHORT_STANDARD);
        kDateSeparators.Enable(dialog, on);
        if (!on) return;
        orvanta::g_settings.ShortD = settings::kDateWithSlashes;
        kDateSeparators.Show(dialog, settings::kDateWithSlashes);
    }

    // With no button of a group selected its setting keeps what it holds.
    static void ReadFormat(HWND dialog, Settings& s) {
        if (const auto hours = kHourFormats.Selected(dialog)) {
            s.HFormat = *hours;
            s.AmPmCase =
                *hours == settings::kTwelveHourClock ? settings::kAmPmShown : settings::kAmPmHidden;
        }
        for (const Switch& box : kSwitches) s.*box.setting = IsChecked(dialog, box.id);
        s.SecFlag = IsChecked(dialog, IDC_FORMAT_SECONDS);
        s.ShortD = IsChecked(dialog, IDC_FORMAT_SHORT_STANDARD)
                       ? kDateSeparators.Selected(dialog).value_or(s.ShortD)
                       : settings::kDateWithNames;
        s.TSpacer = kOutputSeparators.Selected(dialog).value_or(s.TSpacer);
        s.DriveNum = kDrives.Selected(dialog).value_or(s.DriveNum);
    }
};

}  // namespace

HWND OpenFormatDialog(HWND mainWindow) {
    return dialog::OpenModeless("ORVFORMAT", mainWindow, std::make_unique<FormatDialog>());
}

}  // namespace dialogs
