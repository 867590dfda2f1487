#include "alerts/picture_window.h"

#include "alerts/alert_actions.h"
#include "common/dialog_shape.h"
#include "common/win32_dpi.h"
#include "common/win32_monitors.h"
#include "program/dialog_look.h"
#include "program/program_state.h"
#include "common/win32_handles.h"

namespace alerts {
namespace {

constexpr int kPictureControlId = 65535;

SIZE PictureSize(HBITMAP picture) {
    BITMAP info = {};
    if (picture) GetObjectA(picture, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

// The window holds the picture, pixel for pixel, plus its frame and caption
// as the system draws them at its DPI, centred on the work area where the
// user works and wholly inside it, above every window that is not topmost
// itself.
void FitWindowToPicture(HWND window, SIZE picture) {
    RECT frame = {0, 0, picture.cx, picture.cy};
    dpi::AdjustWindowRectForDpi(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
                                static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)),
                                dpi::OfWindow(window));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const placement::Point corner =
        placement::CentredInside(placement::WorkingMonitor().work, width, height);
    SetWindowPos(window, HWND_TOPMOST, corner.x, corner.y, width, height, SWP_SHOWWINDOW);
}

struct PictureWindow {
    // Lives on the caller's stack, so the picture is deleted only once the
    // window, and the control showing it, are gone.
    win32::GdiObject<HBITMAP> picture;

    INT_PTR Handle(HWND window, UINT message, WPARAM, LPARAM) {
        switch (message) {
            case WM_INITDIALOG:
                OnInitDialog(window);
                return 0;
            // Enter and Esc arrive as commands.
            case WM_COMMAND:
                SendMessageA(window, WM_CLOSE, 0, 0);
                return 0;
            case WM_CLOSE:
                g_alertBusy = false;
                EndDialog(window, 0);
                return 0;
            default:
                return 0;
        }
    }

    void OnInitDialog(HWND window) {
        orvanta::OpenDialogWithoutTransparencyControls(window);
        g_alertBusy = true;
        picture = win32::GdiObject<HBITMAP>(static_cast<HBITMAP>(
            LoadImageA(nullptr, orvanta::g_settings.BName, IMAGE_BITMAP, 0, 0,
                       LR_LOADFROMFILE | LR_DEFAULTSIZE | LR_CREATEDIBSECTION)));
        FitWindowToPicture(window, PictureSize(picture.get()));
        const HWND control = CreateWindowExA(
            0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0, 0, 0, window,
            reinterpret_cast<HMENU>(kPictureControlId), GetModuleHandleA(nullptr), nullptr);
        SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture.get()));
        SetForegroundWindow(window);
        SetFocus(window);
    }
};

}  // namespace

void ShowPictureAlert(HWND mainWindow) {
    PictureWindow state;
    dialog::RunModal("PICTUREDIALOG", mainWindow, state);
}

}  // namespace alerts
