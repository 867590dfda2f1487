#include "dialogs/color_settings.h"

#include <commctrl.h>
#include <shellapi.h>

#include <memory>

#include "caption/caption_font.h"
#include "common/dialog_shape.h"
#include "program/command_ids.h"
#include "program/dialog_look.h"
#include "program/program_state.h"
#include "program/radio_choice.h"
#include "resources/resource.h"
#include "common/win32_transparency.h"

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

constexpr auto kShadows = orvanta::RadioButtons<uint32_t>({
    {IDC_COLOR_DARK_SHADOW, settings::kDarkShadow},
    {IDC_COLOR_LIGHT_SHADOW, settings::kLightShadow},
    {IDC_COLOR_NO_SHADOW, settings::kNoShadow},
});

void SetUpArrows(HWND dialog, int id, short lowerLimit, short upperLimit, int32_t position) {
    SendDlgItemMessageA(dialog, id, UDM_SETRANGE, 0, MAKELPARAM(upperLimit, lowerLimit));
    SendDlgItemMessageA(dialog, id, UDM_SETPOS, 0, MAKELPARAM(static_cast<short>(position), 0));
}

// The arrows keep their position within their range, and it fits a short.
int32_t ArrowsPosition(HWND arrows) {
    return static_cast<short>(LOWORD(SendMessageA(arrows, UDM_GETPOS, 0, 0)));
}

struct ColorSettings {
    static constexpr int kEscapeButton = dialog::kCloseBox;
    transparency::DialogControls transparency{orvanta::TransparencyStore(), IDC_COLOR_TRANSLUCENT,
                                              IDC_COLOR_OPACITY};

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
            case WM_HSCROLL:
                OnHorizontalArrows(dialog, reinterpret_cast<HWND>(lParam));
                return dialog::kHandled;
            case WM_VSCROLL:
                OnYArrows(dialog, reinterpret_cast<HWND>(lParam));
                return dialog::kHandled;
            case WM_CLOSE:
                OnClose(dialog);
                return dialog::kHandled;
            default:
                return dialog::kNotHandled;
        }
    }

    void OnInitDialog(HWND dialog) {
        const auto& s = orvanta::g_settings;
        transparency.Open(dialog);
        SetUpArrows(dialog, IDC_COLOR_X_ARROWS, kXPlaceLowerLimit, kXPlaceUpperLimit, s.XPlace);
        SetUpArrows(dialog, IDC_COLOR_Y_ARROWS, kYPlaceLowerLimit, kYPlaceUpperLimit, s.YPlace);
        if (s.VistaAero == settings::kClockPainted) {
            kShadows.Show(dialog, s.Shadval);  // a value that is none of them selects none
        } else if (s.VistaAero == settings::kClockInTitle) {
            for (int id : kPositionAndShadowControls) EnableWindow(GetDlgItem(dialog, id), FALSE);
        }
    }

    void OnClick(HWND dialog, int id) {
        if (const auto shadow = kShadows.ValueOf(id)) ChooseShadow(dialog, id, *shadow);
        switch (id) {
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
    static void ChooseShadow(HWND dialog, int id, uint32_t shadow) {
        if (orvanta::IsChecked(dialog, id)) orvanta::g_settings.Shadval = shadow;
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

    static void OnYArrows(HWND dialog, HWND from) {
        if (from == GetDlgItem(dialog, IDC_COLOR_Y_ARROWS)) {
            orvanta::g_settings.YPlace = ArrowsPosition(from);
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
