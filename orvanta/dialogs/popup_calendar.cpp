#include "dialogs/popup_calendar.h"

#include <memory>

#include "dialog_shape.h"
#include "program/command_ids.h"
#include "program/dialog_look.h"
#include "resources/resource.h"
#include "win32_transparency.h"

namespace dialogs {
namespace {

struct PopupCalendar {
    transparency::DialogControls transparency{orvanta::TransparencyStore(),
                                              IDC_CALENDAR_TRANSLUCENT, IDC_CALENDAR_OPACITY};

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
                orvanta::CloseModelessDialog(dialog, orvanta::kCmdCalendar);
                return 0;
            default:
                return 0;
        }
    }

    void OnInitDialog(HWND dialog) {
        orvanta::SetDialogIcon(dialog);
        transparency.Open(dialog);
        SetFocus(dialog);
    }

    void OnClick(HWND dialog, WORD id) {
        if (id == IDC_CALENDAR_TRANSLUCENT) {
            transparency.OnCheckBoxClicked(dialog);
        } else if (id == IDC_CALENDAR_CLOSE) {
            SendMessageA(dialog, WM_CLOSE, 0, 0);
        }
    }
};

}  // namespace

HWND OpenPopupCalendar(HWND mainWindow) {
    return dialog::OpenModeless("ORVCALENDAR", mainWindow, std::make_unique<PopupCalendar>());
}

}  // namespace dialogs
