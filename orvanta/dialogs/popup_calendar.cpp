/*
 * Shows the popup calendar as a modeless dialog with translucency controls. Handle lets those
 * controls answer first and passes only button clicks on. The close button and the close box both
 * end in CloseModelessDialog for kCmdCalendar.
 */
#include "dialogs/popup_calendar.h"

#include <memory>

#include "common/dialog_shape.h"
#include "program/command_ids.h"
#include "program/dialog_look.h"
#include "program/program_state.h"
#include "resources/resource.h"
#include "common/win32_transparency.h"

namespace dialogs {
namespace {

struct PopupCalendar {
    static constexpr int kEscapeButton = dialog::kCloseBox;
    transparency::DialogControls transparency{orvanta::TransparencyStore(),
                                              IDC_CALENDAR_TRANSLUCENT, IDC_CALENDAR_OPACITY};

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
            case WM_CLOSE:
                orvanta::CloseModelessDialog(dialog, orvanta::kCmdCalendar);
                return dialog::kHandled;
            default:
                return dialog::kNotHandled;
        }
    }

    void OnInitDialog(HWND dialog) {
        transparency.Open(dialog);
        SetFocus(dialog);
    }

    void OnClick(HWND dialog, int id) {
        // The button goes through WM_CLOSE, so the close box and the button share one way out.
        if (id == IDC_CALENDAR_CLOSE) SendMessageA(dialog, WM_CLOSE, 0, 0);
    }
};

}  // namespace

HWND OpenPopupCalendar(HWND mainWindow) {
    return dialog::OpenModeless("ORVCALENDAR", mainWindow, std::make_unique<PopupCalendar>());
}

}  // namespace dialogs
