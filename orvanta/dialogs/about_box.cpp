#include "dialogs/about_box.h"

#include <shellapi.h>

#include <memory>

#include "common/dialog_shape.h"
#include "common/dpi_scale.h"
#include "common/win32_dpi.h"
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
            case WM_COMMAND:
                OnCommand(dialog, dialog::CommandOf(wParam).id, reinterpret_cast<HWND>(lParam));
                return dialog::kHandled;
            case WM_CLOSE:
                orvanta::CloseModelessDialog(dialog, orvanta::kCmdAbout);
                return dialog::kHandled;
            default:
                return dialog::kNotHandled;
        }
    }

    void OnInitDialog(HWND dialog) {
        orvanta::OpenDialogWithoutTransparencyControls(dialog);
        SetWindowTextA(dialog, orvanta::kMainWindowClass);
        CreateLink(dialog);
        SetFocus(dialog);
    }

    // The maker's name, underlined, opening the maker's web address when clicked.
    void CreateLink(HWND dialog) {
        RECT client;
        GetClientRect(dialog, &client);
        const unsigned dots = dpi::OfWindow(dialog);
        const auto scaled = [dots](int pixels) {
            return static_cast<int>(dpi::Scaled(pixels, dots));
        };
        link = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY,
                               scaled(kLinkLeft), client.bottom - scaled(kLinkAboveBottom),
                               scaled(kLinkWidth), scaled(kLinkHeight), dialog, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        linkFont = win32::GdiObject<HFONT>(CreateFontA(scaled(kLinkFontHeight), 0, 0, 0, 0, FALSE,
                                                       TRUE, FALSE, 0, 0, 0, 0, 0, nullptr));
        SendMessageA(link, WM_SETFONT, reinterpret_cast<WPARAM>(linkFont.get()), FALSE);
        SetWindowTextA(link, kMakerName);
    }

    // The hand shows over the link only.
    INT_PTR OnSetCursor(HWND dialog, HWND under) {
        if (under != link) return dialog::kNotHandled;
        SetCursor(LoadCursorA(nullptr, IDC_HAND));
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
        return dialog::kHandled;
    }

    void OnCommand(HWND dialog, int id, HWND control) {
        if (id == IDC_ABOUT_CLOSE) {
            SendMessageA(dialog, WM_CLOSE, 0, 0);
        } else if (control && control == link) {
            ShellExecuteA(nullptr, nullptr, kMakerAddress, nullptr, nullptr, SW_SHOWDEFAULT);
        }
    }
};

}  // namespace

HWND OpenAboutBox(HWND mainWindow) {
    return dialog::OpenModeless("ORVPROABOUT", mainWindow, std::make_unique<AboutBox>());
}

}  // namespace dialogs
