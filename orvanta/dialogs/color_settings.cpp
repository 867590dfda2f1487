#include "dialogs/color_settings.h"

#include <commctrl.h>
#include <shellapi.h>

#include <memory>

#include "caption/caption_font.h"
#include "dialog_shape.h"
#include "program/command_ids.h"
#include "program/dialog_look.h"
#include "program/program_state.h"
#include "resources/resource.h"
#include "win32_transparency.h"

namespace dialogs {
namespace {

// The horizontal range runs backwards: the right arrow lowers the offset, so
// the clock goes right, towards the caption buttons.
constexpr short kXPlaceLowerLimit = 200;
constexpr short kXPlaceUpperLimit = 0;
constexpr short kYPlaceLowerLimit = 0;
constexpr short kYPlaceUpperLimit = 8;

constexpr char kControlPanel[] = "control.exe";
constexpr char kAppearancePage[] = "desk.cpl,,5";
constexpr char kControlPanelFolder[] = "%SystemRoot%\\system32\\";

// What glass mode leaves without meaning: it writes the clock into the title.
constexpr int kPositionAndShadowControls[] = {
    IDC_COLOR_DARK_SHADOW, IDC_COLOR_LIGHT_SHADOW, IDC_COLOR_NO_SHADOW, IDC_COLOR_X_ARROWS,
    IDC_COLOR_Y_ARROWS,    IDC_COLOR_X_PLACE,      IDC_COLOR_Y_PLACE,
};

void SetUpArrows(HWND dialog, int id, short lowerLimit, short upperLimit, int32_t position) {
    SendDlgItemMessageA(dialog, id, UDM_SETRANGE, 0, MAKELPARAM(upperLimit, lowerLimit));
    SendDlgItemMessageA(dialog, id, UDM_SETPOS, 0, MAKELPARAM(static_cast<short>(position), 0));
}

// The arrows keep their position within their range, and it fits a short.
int32_t ArrowsPosition(HWND arrows) {
    return static_cast<short>(LOWORD(SendMessageA(arrows, UDM_GETPOS, 0, 0)));
}

struct ColorSettings {
    transparency::DialogControls transparency{orvanta::TransparencyStore(), IDC_COLOR_TRANSLUCENT,
                                              IDC_COLOR_OPACITY};

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_INITDIALOG:
                OnInitDialog(dialog);
                return 0;
            case WM_COMMAND:
                if (HIWORD(wParam) == BN_CLICKED) OnClick(dialog, LOWORD(wParam));
                return 0;
            case WM_HSCROLL:
                OnHorizontalArrows(dialog, reinterpret_cast<HWND>(lParam));
                return 0;
            case WM_VSCROLL:
                OnVerticalScroll(dialog, wParam, lParam);
                return 0;
            case WM_CLOSE:
                OnClose(dialog);
                return 0;
            default:
                return 0;
        }
    }

    void OnInitDialog(HWND dialog) {
        const auto& s = orvanta::g_settings;
        orvanta::SetDialogIcon(dialog);
        transparency.Open(dialog);
        SetUpArrows(dialog, IDC_COLOR_X_ARROWS, kXPlaceLowerLimit, kXPlaceUpperLimit, s.XPlace);
        SetUpArrows(dialog, IDC_COLOR_Y_ARROWS, kYPlaceLowerLimit, kYPlaceUpperLimit, s.YPlace);
        if (s.VistaAero == settings::kClockPainted) {
            ShowShadowChoice(dialog);
        } else if (s.VistaAero == settings::kClockInTitle) {
            for (int id : kPositionAndShadowControls) EnableWindow(GetDlgItem(dialog, id), FALSE);
        }
    }

    // A stored value that is none of the three leaves every button clear.
    static void ShowShadowChoice(HWND dialog) {
        switch (orvanta::g_settings.Shadval) {
            case settings::kDarkShadow:
                CheckDlgButton(dialog, IDC_COLOR_DARK_SHADOW, BST_CHECKED);
                break;
            case settings::kLightShadow:
                CheckDlgButton(dialog, IDC_COLOR_LIGHT_SHADOW, BST_CHECKED);
                break;
            case settings::kNoShadow:
                CheckDlgButton(dialog, IDC_COLOR_NO_SHADOW, BST_CHECKED);
                break;
            default:
                break;
        }
    }

    void OnClick(HWND dialog, WORD id) {
        switch (id) {
            case IDC_COLOR_TRANSLUCENT:
                transparency.OnCheckBoxClicked(dialog);
                break;
            case IDC_COLOR_DARK_SHADOW:
                ChooseShadow(dialog, id, settings::kDarkShadow);
                break;
            case IDC_COLOR_LIGHT_SHADOW:
                ChooseShadow(dialog, id, settings::kLightShadow);
                break;
            case IDC_COLOR_NO_SHADOW:
                ChooseShadow(dialog, id, settings::kNoShadow);
                break;
            case IDC_COLOR_APPEARANCE:
                OpenAppearancePage(dialog);
                break;
            case IDC_COLOR_CLOSE:
                SendMessageA(dialog, WM_CLOSE, 0, 0);
                break;
            default:
                break;
        }
    }

    // Only memory changes: the next paint shows it, closing stores it.
    static void ChooseShadow(HWND dialog, WORD id, settings::ShadvalValue shadow) {
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) orvanta::g_settings.Shadval = shadow;
    }

    // The caption font, size and colours are the system's, set on its
    // appearance page. Nothing waits for it and nothing reports a failure.
    static void OpenAppearancePage(HWND dialog) {
        ShellExecuteA(dialog, nullptr, kControlPanel, kAppearancePage, kControlPanelFolder,
                      SW_SHOW);
    }

    // The arrows move the clock at the next paint; closing stores where.
    static void OnHorizontalArrows(HWND dialog, HWND from) {
        if (from == GetDlgItem(dialog, IDC_COLOR_X_ARROWS)) {
            orvanta::g_settings.XPlace = ArrowsPosition(from);
        }
    }

    void OnVerticalScroll(HWND dialog, WPARAM wParam, LPARAM lParam) {
        const HWND from = reinterpret_cast<HWND>(lParam);
        if (from == GetDlgItem(dialog, IDC_COLOR_Y_ARROWS)) {
            orvanta::g_settings.YPlace = ArrowsPosition(from);
        } else {
            transparency.OnScroll(dialog, wParam, lParam);
        }
    }

    // A font chosen on the appearance page reaches the clock now. There is no
    // cancel: closing keeps and stores whatever was changed.
    static void OnClose(HWND dialog) {
        caption::RefreshCaptionFont();
        settings::Write(orvanta::g_settingsKey, orvanta::g_settings, settings::kGeneral);
        settings::Write(orvanta::g_settingsKey, orvanta::g_settings, settings::kPosition);
        orvanta::CloseModelessDialog(dialog, orvanta::kCmdColorSettings);
    }
};

}  // namespace

HWND OpenColorSettings(HWND mainWindow) {
    return dialog::OpenModeless("SETCOLORDIALOG", mainWindow, std::make_unique<ColorSettings>());
}

}  // namespace dialogs
