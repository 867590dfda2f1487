#include "dialogs/about_box.h"

#include <shellapi.h>

#include <memory>
#include <utility>

#include "common/dialog_shape.h"
#include "common/dpi_scale.h"
#include "common/win32_dpi.h"
#include "common/win32_window_look.h"
#include "program/command_ids.h"
#include "program/dialog_look.h"
#include "program/program_state.h"
#include "resources/resource.h"
#include "common/win32_handles.h"

namespace dialogs {
namespace {

constexpr char kMakerName[] = "Orvanta Labs";
constexpr char kMakerAddress[] = "https://orvanta.example/";
// The link's place, size and font in pixels at 96 DPI, scaled to the
// dialog's.
constexpr int kLinkLeft = 30;
constexpr int kLinkAboveBottom = 35;
constexpr int kLinkWidth = 111;
constexpr int kLinkHeight = 20;
constexpr int kLinkFontHeight = -12;

struct AboutBox {
    static constexpr int kEscapeButton = dialog::kCloseBox;
    HWND link = nullptr;
    // Outlives the link: the state goes after the dialog's children.
    win32::GdiObject<HFONT> linkFont;

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_INITDIALOG:
                OnInitDialog(dialog);
                return dialog::kKeepFocus;
            case WM_SETCURSOR:
                return OnSetCursor(dialog, reinterpret_cast<HWND>(wParam));
            case WM_DRAWITEM:
                DrawLink(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                return dialog::kHandled;
            case DM_GETDEFID:
                return OnGetDefaultButton(dialog);
            case WM_COMMAND:
                OnCommand(dialog, dialog::CommandOf(wParam).id);
                return dialog::kHandled;
            case WM_CLOSE:
                orvanta::CloseModelessDialog(dialog, orvanta::kCmdAbout);
                return dialog::kHandled;
            // The dialog manager still moves the box and scales its controls.
            case WM_DPICHANGED:
                ShowAtDpi(dialog, HIWORD(wParam));
                return dialog::kNotHandled;
            default:
                return dialog::kNotHandled;
        }
    }

    void OnInitDialog(HWND dialog) {
        orvanta::OpenDialogWithoutTransparencyControls(dialog);
        SetWindowTextA(dialog, orvanta::kMainWindowClass);
        CreateLink(dialog);
        ShowAtDpi(dialog, dpi::OfWindow(dialog));
        SetFocus(dialog);
    }

    // What the dialog manager does not scale itself: the picture, drawn at
    // the icon size of the DPI, and the link's own font.
    void ShowAtDpi(HWND dialog, unsigned dots) {
        const HICON picture = look::ProgramIcon(dpi::SystemMetric(SM_CXICON, dots));
        SendDlgItemMessageA(dialog, IDC_ABOUT_PICTURE, STM_SETICON,
                            reinterpret_cast<WPARAM>(picture), 0);
        win32::GdiObject<HFONT> font(
            CreateFontA(static_cast<int>(dpi::Scaled(kLinkFontHeight, dots)), 0, 0, 0, 0, FALSE,
                        TRUE, FALSE, 0, 0, 0, 0, 0, nullptr));
        SendMessageA(link, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
        // The link shows the new font now: the old one can go.
        linkFont = std::move(font);
    }

    // The maker's name, underlined, opening the maker's web address when
    // clicked. A button, so that Tab reaches it and Space presses it. Made
    // last, it comes after "Close" in the tab order: the focus the dialog
    // manager gives the box as it opens goes to "Close", so Enter closes.
    void CreateLink(HWND dialog) {
        RECT client;
        GetClientRect(dialog, &client);
        const unsigned dots = dpi::OfWindow(dialog);
        const auto scaled = [dots](int pixels) {
            return static_cast<int>(dpi::Scaled(pixels, dots));
        };
        link = CreateWindowExA(
            0, "Button", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, scaled(kLinkLeft),
            client.bottom - scaled(kLinkAboveBottom), scaled(kLinkWidth), scaled(kLinkHeight),
            dialog, reinterpret_cast<HMENU>(IDC_ABOUT_LINK), GetModuleHandleA(nullptr), nullptr);
        SetWindowTextA(link, kMakerName);
    }

    // The hand shows over the link only.
    INT_PTR OnSetCursor(HWND dialog, HWND under) {
        if (under != link) return dialog::kNotHandled;
        SetCursor(LoadCursorA(nullptr, IDC_HAND));
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
        return dialog::kHandled;
    }

    // The text as a static control shows it, on the dialog's face, with the
    // focus rectangle around it while Tab has brought the focus there.
    static void DrawLink(const DRAWITEMSTRUCT& item) {
        if (item.CtlID != IDC_ABOUT_LINK) return;
        char text[sizeof kMakerName];
        GetWindowTextA(item.hwndItem, text, sizeof text);
        RECT box = item.rcItem;
        FillRect(item.hDC, &box, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
        DrawTextA(item.hDC, text, -1, &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        if (item.itemState & ODS_FOCUS) {
            DrawTextA(item.hDC, text, -1, &box,
                      DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
            DrawFocusRect(item.hDC, &box);
        }
    }

    // Enter presses the link while it has the focus, "Close" otherwise: an
    // owner-drawn button does not take the default the way a push button does.
    INT_PTR OnGetDefaultButton(HWND dialog) const {
        const int id = GetFocus() == link ? IDC_ABOUT_LINK : IDC_ABOUT_CLOSE;
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, MAKELRESULT(id, DC_HASDEFID));
        return dialog::kHandled;
    }

    static void OnCommand(HWND dialog, int id) {
        if (id == IDC_ABOUT_CLOSE) {
            SendMessageA(dialog, WM_CLOSE, 0, 0);
        } else if (id == IDC_ABOUT_LINK) {
            ShellExecuteA(nullptr, nullptr, kMakerAddress, nullptr, nullptr, SW_SHOWDEFAULT);
        }
    }
};

}  // namespace

HWND OpenAboutBox(HWND mainWindow) {
    return dialog::OpenModeless("ORVPROABOUT", mainWindow, std::make_unique<AboutBox>());
}

}  // namespace dialogs
