#include "dialogs/rorudirid_settings.h"

#include <memory>

#include "dialog_shape.h"
#include "program/command_ids.h"
#include "program/dialog_look.h"
#include "program/program_state.h"
#include "program/radio_choice.h"
#include "resources/resource.h"
#include "win32_transparency.h"

namespace dialogs {
namespace {

// QCtype 1 to 8, one button each.
constexpr orvanta::RadioChoice kActions{IDC_RORUDIRID_CALENDAR, IDC_RORUDIRID_TEST_ALERT,
                                        settings::kClickOpensCalendar};

struct RorudiridSettings {
    transparency::DialogControls transparency{orvanta::TransparencyStore(),
                                              IDC_RORUDIRID_TRANSLUCENT, IDC_RORUDIRID_OPACITY};

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_INITDIALOG:
                OnInitDialog(dialog);
                return 0;
            case WM_COMMAND:
                if (HIWORD(wParam) == BN_CLICKED) OnClick(dialog, LOWORD(wParam));
                return 0;
            case WM_VSCROLL:
                transparency.OnScroll(dialog, wParam, lParam);
                return 0;
            case WM_CLOSE:
                orvanta::CloseModelessDialog(dialog, orvanta::kCmdRorudiridSettings);
                return 0;
            default:
                return 0;
        }
    }

    void OnInitDialog(HWND dialog) {
        orvanta::SetDialogIcon(dialog);
        transparency.Open(dialog);
        kActions.Show(dialog, orvanta::g_settings.QCtype);
        SetFocus(dialog);
    }

    void OnClick(HWND dialog, WORD id) {
        switch (id) {
            case IDC_RORUDIRID_SET:
                StoreChosenAction(dialog);
                SendMessageA(dialog, WM_CLOSE, 0, 0);
                break;
            case IDC_RORUDIRID_CANCEL:
                SendMessageA(dialog, WM_CLOSE, 0, 0);
                break;
            case IDC_RORUDIRID_TRANSLUCENT:
                transparency.OnCheckBoxClicked(dialog);
                break;
            default:
                break;
        }
    }

    // With no button selected the action stays as it was.
    static void StoreChosenAction(HWND dialog) {
        if (const auto action = kActions.Selected(dialog)) orvanta::g_settings.QCtype = *action;
        settings::Write(orvanta::g_settingsKey, orvanta::g_settings, settings::kGeneral);
    }
};

}  // namespace

HWND OpenRorudiridSettings(HWND mainWindow) {
    return dialog::OpenModeless("QUICKCLICKS", mainWindow, std::make_unique<RorudiridSettings>());
}

}  // namespace dialogs
