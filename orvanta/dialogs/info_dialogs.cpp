/*
 * Runs the about box and a hotkey list as modeless dialogs with plain dialog procedures. On open,
 * the about box adds an underlined static control with the maker's name; clicking it opens the
 * maker's web page, and the pointer over it becomes a hand. The control's handle and font live in
 * file globals until WM_CLOSE. Each WM_CLOSE gives back its own guard and destroys its window.
 */
#include "dialogs/info_dialogs.h"

#include <shellapi.h>

#include "core/dialog_guard.h"
#include "program/dialog_look.h"
#include "program/program_state.h"
#include "resources/resource.h"

namespace orvanta {
namespace {

constexpr char kMakerName[] = "Orvanta Labs";
constexpr char kMakerAddress[] = "https://orvanta.example/";
constexpr int kLinkLeft = 30;
constexpr int kLinkAboveBottom = 35;
constexpr int kLinkWidth = 111;
constexpr int kLinkHeight = 20;
// A negative height asks GDI for this character height, internal leading left out, in logical
// units.
constexpr int kLinkFontHeight = -12;

// Set by CreateLink and cleared when the about box closes. WM_SETCURSOR and WM_COMMAND both
// compare against g_link.
HWND g_link;
HFONT g_linkFont;

// The maker's name, underlined, opening the maker's web address when clicked.
void CreateLink(HWND dialog) {
    RECT client;
    GetClientRect(dialog, &client);
    // The link is placed from the client's bottom: a client 200 pixels high puts it from 165 to
    // 185, 30 pixels in from the left. SS_NOTIFY makes the static report clicks as WM_COMMAND.
    // Since it has no id, the handler tells it apart by its handle.
    g_link = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, kLinkLeft,
                             client.bottom - kLinkAboveBottom, kLinkWidth, kLinkHeight, dialog,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    g_linkFont =
        CreateFontA(kLinkFontHeight, 0, 0, 0, 0, FALSE, TRUE, FALSE, 0, 0, 0, 0, 0, nullptr);
    SendMessageA(g_link, WM_SETFONT, reinterpret_cast<WPARAM>(g_linkFont), FALSE);
    SetWindowTextA(g_link, kMakerName);
}

void OnAboutInit(HWND dialog) {
    OpenDialogWithoutTransparencyControls(dialog);
    SetWindowTextA(dialog, kMainWindowClass);
    CreateLink(dialog);
    SetFocus(dialog);
}

void OnAboutClose(HWND dialog) {
    g_dialogGuard.Release();
    DestroyWindow(dialog);
    // The font is deleted after the window, so the static that uses it is already gone. Clearing
    // g_link keeps a later WM_SETCURSOR from matching a dead handle.
    DeleteObject(g_linkFont);
    g_link = nullptr;
    g_linkFont = nullptr;
}

INT_PTR CALLBACK AboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            OnAboutInit(dialog);
            return 0;
        case WM_SETCURSOR:
            // The hand shows over the link only.
            if (reinterpret_cast<HWND>(wParam) != g_link) return 0;
            SetCursor(LoadCursorA(nullptr, IDC_HAND));
            // Without this TRUE result, the dialog's default handling would set the cursor back.
            SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_INFO_CLOSE) {
                SendMessageA(dialog, WM_CLOSE, 0, 0);
            } else if (lParam != 0 && reinterpret_cast<HWND>(lParam) == g_link) {
                ShellExecuteA(nullptr, nullptr, kMakerAddress, nullptr, nullptr, SW_SHOWDEFAULT);
            }
            return 0;
        case WM_CLOSE:
            OnAboutClose(dialog);
            return 0;
        default:
            return 0;
    }
}

INT_PTR CALLBACK HotkeyListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            OpenDialogWithoutTransparencyControls(dialog);
            SetFocus(dialog);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_INFO_CLOSE) SendMessageA(dialog, WM_CLOSE, 0, 0);
            return 0;
        case WM_CLOSE:
            // This procedure releases g_hotkeyListGuard, not g_dialogGuard as the about box does.
            g_hotkeyListGuard.Release();
            DestroyWindow(dialog);
            return 0;
        default:
            return 0;
    }
}

}  // namespace

HWND OpenAboutBox(HWND mainWindow) {
    return CreateDialogParamA(GetModuleHandleA(nullptr), "ORVPROABOUT", mainWindow, AboutBoxProc,
                              0);
}

HWND OpenHotkeyList(HWND mainWindow) {
    return CreateDialogParamA(GetModuleHandleA(nullptr), "HOTKEYLIST", mainWindow, HotkeyListProc,
                              0);
}

}  // namespace orvanta
