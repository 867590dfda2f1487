/*
 * Lets the user choose what a double click on the tray icon does. kActions pairs each radio button
 * with a QCtype value, and on open the stored value checks its button. Set copies the checked
 * value into QCtype, writes the general group and closes. Cancel and the close box close without
 * touching QCtype. The translucency controls see each message first.
 */
#include "dialogs/rorudirid_settings.h"

#include <memory>

#include "common/dialog_shape.h"
#include "program/command_ids.h"
#include "program/dialog_look.h"
#include "program/program_state.h"
#include "program/radio_choice.h"
#include "resources/resource.h"
#include "common/win32_transparency.h"

namespace dialogs {
namespace {

// Doing nothing has no button.
constexpr auto kActions = orvanta::RadioButtons<uint32_t>({
    {IDC_RORUDIRID_CALENDAR, settings::kClickOpensCalendar},
    {IDC_RORUDIRID_ALERTS, settings::kClickOpensAlertSettings},
    {IDC_RORUDIRID_COLORS, settings::kClickOpensColorSettings},
    {IDC_RORUDIRID_FORMAT, settings::kClickOpensFormatSettings},
    {IDC_RORUDIRID_HIDE_DESKTOP, settings::kClickHidesDesktop},
    {IDC_RORUDIRID_COPY_TIME, settings::kClickCopiesTime},
    {IDC_RORUDIRID_SHUT_DOWN, settings::kClickAsksToShutDown},
    {IDC_RORUDIRID_TEST_ALERT, settings::kClickTestsAlert},
});

struct RorudiridSettings {
    static constexpr int kEscapeButton = IDC_RORUDIRID_CANCEL;
    transparency::DialogControls transparency{orvanta::TransparencyStore(),
                                              IDC_RORUDIRID_TRANSLUCENT, IDC_RORUDIRID_OPACITY};

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        if (transparency.Handle(dialog, message, wParam, lParam)) return dialog::kHandled;
        switch (message) {
            case WM_INITDIALOG:
                OnInitDialog(dialog);
                return dialog::kKeepFocus;
            case WM_COMMAND:
                // Only button clicks reach OnClick; other notifications are marked handled and
                // ignored.
                if (const dialog::Command command = dialog::CommandOf(wParam);
                    command.code == BN_CLICKED) {
                    OnClick(dialog, command.id);
                }
                return dialog::kHandled;
            case WM_CLOSE:
                orvanta::CloseModelessDialog(dialog, orvanta::kCmdRorudiridSettings);
                return dialog::kHandled;
            default:
                return dialog::kNotHandled;
        }
    }

    void OnInitDialog(HWND dialog) {
        transparency.Open(dialog);
        // A stored QCtype that no button stands for leaves every button unchecked.
        kActions.Show(dialog, orvanta::g_settings.QCtype);
        SetFocus(dialog);
    }

    void OnClick(HWND dialog, int id) {
        switch (id) {
            case IDC_RORUDIRID_SET:
                StoreChosenAction(dialog);
                // Set closes even when no button was checked.
                SendMessageA(dialog, WM_CLOSE, 0, 0);
                break;
            case IDC_RORUDIRID_CANCEL:
                SendMessageA(dialog, WM_CLOSE, 0, 0);
                break;
            default:
                break;
        }
    }

    // With no button selected the action stays as it was.
    static void StoreChosenAction(HWND dialog) {
        // Example: opening with a value that no button stands for and pressing Set at once keeps
        // that value, yet the general group is written anyway.
        if (const auto action = kActions.Selected(dialog)) orvanta::g_settings.QCtype = *action;
        settings::Write(orvanta::g_settingsKey, orvanta::g_settings, settings::kGeneral);
    }
};

}  // namespace

HWND OpenRorudiridSettings(HWND mainWindow) {
    return dialog::OpenModeless("QUICKCLICKS", mainWindow, std::make_unique<RorudiridSettings>());
}

}  // namespace dialogs
