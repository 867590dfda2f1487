#include "dialogs/desktop_clock_options.h"

#include <commctrl.h>
#include <commdlg.h>

#include <memory>
#include <optional>

#include "caption/caption_font.h"
#include "desktopclock/desktop_clock.h"
#include "common/dialog_shape.h"
#include "program/command_ids.h"
#include "program/dialog_look.h"
#include "program/on_demand_libraries.h"
#include "program/program_state.h"
#include "program/radio_choice.h"
#include "resources/resource.h"
#include "common/win32_transparency.h"

namespace dialogs {
namespace {

constexpr int kSmallest = 50;
constexpr int kLargest = 250;
// DTPlace 1 to 3 and DTCtype 0 to 3.
constexpr auto kPlaces = orvanta::RadioButtons<uint32_t>({
    {IDC_DTC_LEFT, 1},
    {IDC_DTC_CENTER, 2},
    {IDC_DTC_RIGHT, 3},
});
constexpr auto kTextTypes = orvanta::RadioButtons<uint32_t>({
    {IDC_DTC_LAYOUT, 0},
    {IDC_DTC_TIME, 1},
    {IDC_DTC_RAM, 2},
    {IDC_DTC_DATE_TIME, 3},
});
// Black is the clock's colour key: black letters would be holes.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kNearBlack = 1;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The system's colour dialog, started at the given colour, with sixteen
// white custom colours each time; nothing when the user cancels.
std::optional<COLORREF> PickColour(HWND owner, COLORREF initial) {
    COLORREF customColours[16];
    for (COLORREF& colour : customColours) colour = kWhite;
    CHOOSECOLORA choice = {};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = owner;
    choice.hInstance = reinterpret_cast<HWND>(GetModuleHandleA(nullptr));
    choice.rgbResult = initial;
    choice.lpCustColors = customColours;
    choice.Flags = CC_RGBINIT;
    if (!ondemand::ChooseColorA(&choice)) return std::nullopt;
    return choice.rgbResult;
}

// The running clock takes its letters' height at every paint.
void SetClockSize(uint32_t size) {
    orvanta::g_settings.DTFtsize = size;
    desktopclock::SetLetterHeight(static_cast<LONG>(size));
}

struct DesktopClockOptions {
    static constexpr int kEscapeButton = IDC_DTC_CANCEL;
    transparency::DialogControls transparency{orvanta::TransparencyStore(), IDC_DTC_TRANSLUCENT,
                                              IDC_DTC_OPACITY};
    // What "C&ancel" and the close box put back. Not read again from the
    // registry: a drag of the clock while the dialog is open stores the
    // group, changes of the dialog included.
    const settings::Settings opening = orvanta::g_settings;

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
                OnSizeScroll(dialog, LOWORD(wParam), HIWORD(wParam));
                return dialog::kHandled;
            // The close box leaves the clock as "C&ancel" does: what acted
            // at once must not stay on show unstored until the next start.
            case WM_CLOSE:
                PutBackAndClose(dialog);
                return dialog::kHandled;
            default:
                return dialog::kNotHandled;
        }
    }

    void OnInitDialog(HWND dialog) {
        const settings::Settings& s = orvanta::g_settings;
        transparency.Open(dialog);
        kPlaces.Show(dialog, s.DTPlace);
        kTextTypes.Show(dialog, s.DTCtype);
        if (s.DTCtrans == 1) CheckDlgButton(dialog, IDC_DTC_TRANSPARENT, BST_CHECKED);
        const HWND size = GetDlgItem(dialog, IDC_DTC_SIZE);
        SendMessageA(size, TBM_SETRANGE, FALSE, MAKELPARAM(kSmallest, kLargest));
        SendMessageA(size, TBM_SETPOS, TRUE, static_cast<LPARAM>(s.DTFtsize));
        desktopclock::SetOptionsOpen(true);
        SetFocus(dialog);
    }

    // A drag carries the position; keys and clicks leave it in the trackbar.
    static void OnSizeScroll(HWND dialog, WORD code, WORD dragPosition) {
        switch (code) {
            case TB_THUMBTRACK:
                SetClockSize(dragPosition);
                break;
            case TB_LINEUP:
            case TB_LINEDOWN:
            case TB_PAGEUP:
            case TB_PAGEDOWN:
            case TB_TOP:
            case TB_BOTTOM:
                SetClockSize(static_cast<uint32_t>(
                    SendDlgItemMessageA(dialog, IDC_DTC_SIZE, TBM_GETPOS, 0, 0)));
                break;
            default:
                break;
        }
    }

    void OnClick(HWND dialog, int id) {
        settings::Settings& s = orvanta::g_settings;
        if (const auto place = kPlaces.ValueOf(id)) s.DTPlace = *place;
        if (const auto type = kTextTypes.ValueOf(id)) s.DTCtype = *type;
        switch (id) {
            case IDC_DTC_TRANSPARENT:
                s.DTCtrans = IsDlgButtonChecked(dialog, IDC_DTC_TRANSPARENT) == BST_CHECKED;
                break;
            case IDC_DTC_COLOR:
                if (const auto colour = PickColour(dialog, s.DTColor)) {
                    s.DTColor = *colour == kBlack ? kNearBlack : *colour;
                }
                break;
            case IDC_DTC_SET:
                OnSet(dialog);
                break;
            case IDC_DTC_CANCEL:
                PutBackAndClose(dialog);
                break;
            default:
                break;
        }
    }

    // A new window takes the new colour and transparency.
    static void OnSet(HWND dialog) {
        if (orvanta::g_settings.DTCflag == 1) {
            desktopclock::RemoveDesktopClock();
            desktopclock::ShowDesktopClock(orvanta::g_mainWindow);
        }
        settings::Write(orvanta::g_settingsKey, orvanta::g_settings, settings::kDesktopClock);
        Close(dialog);
    }

    // The look goes back to what it was at opening. A changed look is
    // stored again, in case a drag stored the changes meanwhile; the dragged
    // height stays.
    void PutBackAndClose(HWND dialog) const {
        settings::Settings& s = orvanta::g_settings;
        const bool changed = s.DTPlace != opening.DTPlace || s.DTCtype != opening.DTCtype ||
                             s.DTFtsize != opening.DTFtsize || s.DTColor != opening.DTColor ||
                             s.DTCtrans != opening.DTCtrans;
        s.DTPlace = opening.DTPlace;
        s.DTCtype = opening.DTCtype;
        s.DTFtsize = opening.DTFtsize;
        s.DTColor = opening.DTColor;
        s.DTCtrans = opening.DTCtrans;
        SetClockSize(s.DTFtsize);
        if (changed) settings::Write(orvanta::g_settingsKey, s, settings::kDesktopClock);
        Close(dialog);
    }

    static void Close(HWND dialog) {
        desktopclock::SetOptionsOpen(false);
        orvanta::CloseModelessDialog(dialog, orvanta::kCmdDesktopClockOptions);
    }
};

}  // namespace

HWND OpenDesktopClockOptions(HWND mainWindow) {
    return dialog::OpenModeless("DTCLKOPTIONS", mainWindow,
                                std::make_unique<DesktopClockOptions>());
}

}  // namespace dialogs
