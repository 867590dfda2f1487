/*
 * Shows the hotkey list as a modeless dialog with no transparency controls. OpenModeless takes the
 * heap-made HotkeyList, and Handle answers its messages. The close button and the close box both
 * end in CloseModelessDialog with kCmdHotkeyList.
 */
#include "dialogs/hotkey_list.h"

#include <memory>

#include "common/dialog_shape.h"
#include "program/command_ids.h"
#include "program/dialog_look.h"
#include "resources/resource.h"

namespace dialogs {
namespace {

struct HotkeyList {
    static constexpr int kEscapeButton = dialog::kCloseBox;
    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
        switch (message) {
            case WM_INITDIALOG:
                orvanta::OpenDialogWithoutTransparencyControls(dialog);
                SetFocus(dialog);
                return dialog::kKeepFocus;
            case WM_COMMAND:
                // Every other command is marked handled and ignored. The button goes through
                // WM_CLOSE so that there is a single way to close.
                if (dialog::CommandOf(wParam).id == IDC_HOTKEYLIST_CLOSE) {
                    SendMessageA(dialog, WM_CLOSE, 0, 0);
                }
                return dialog::kHandled;
            case WM_CLOSE:
                orvanta::CloseModelessDialog(dialog, orvanta::kCmdHotkeyList);
                return dialog::kHandled;
            default:
                return dialog::kNotHandled;
        }
    }
};

}  // namespace

HWND OpenHotkeyList(HWND mainWindow) {
    return dialog::OpenModeless("HOTKEYLIST", mainWindow, std::make_unique<HotkeyList>());
}

}  // namespace dialogs
