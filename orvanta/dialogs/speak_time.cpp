/*
 * Runs the dialog that picks how often the speaking clock speaks, as a modeless window. When it
 * opens, it applies the stored transparency and ticks the button for the stored SpeakS. Whichever
 * way it is closed, it stores the ticked interval and writes the general settings group. It then
 * reports the command that opened it to the main window and destroys itself.
 */
#include "dialogs/speak_time.h"

#include <memory>

#include "common/dialog_shape.h"
#include "program/dialog_look.h"
#include "program/program_state.h"
#include "program/radio_choice.h"
#include "resources/resource.h"

namespace dialogs {
namespace {

// The buttons are listed in the dialog's own order. Show ticks the one whose value equals SpeakS,
// and a stored value outside the table leaves all three clear.
constexpr auto kIntervals = orvanta::RadioButtons<uint32_t>({
    {IDC_SPEAK_EACH_HOUR, settings::kSpeakEachHour},
    {IDC_SPEAK_EACH_HALF_HOUR, settings::kSpeakEachHalfHour},
    {IDC_SPEAK_EACH_QUARTER_HOUR, settings::kSpeakEachQuarterHour},
});

struct SpeakTime {
    static constexpr int kEscapeButton = dialog::kCloseBox;
    // Posted back to the main window on close, so that the core can release the guard of the
    // switch that opened this dialog.
    WORD openingCommand;

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
        switch (message) {
            case WM_INITDIALOG:
                orvanta::OpenDialogWithoutTransparencyControls(dialog);
                kIntervals.Show(dialog, orvanta::g_settings.SpeakS);
                // Focus goes to the dialog itself rather than to a radio button, and the returned
                // value leaves it there.
                SetFocus(dialog);
                return dialog::kKeepFocus;
            case WM_COMMAND:
                // Only a click on Close becomes WM_CLOSE, so storing happens in one place.
                // Clicking a radio button only changes its tick until the dialog closes.
                if (const dialog::Command command = dialog::CommandOf(wParam);
                    command.id == IDC_SPEAK_CLOSE && command.code == BN_CLICKED) {
                    SendMessageA(dialog, WM_CLOSE, 0, 0);
                }
                return dialog::kHandled;
            // "Close", the close box and Escape: the dialog has no Cancel,
            // so every way out keeps the choice.
            case WM_CLOSE:
                StoreChoice(dialog);
                orvanta::CloseModelessDialog(dialog, openingCommand);
                return dialog::kHandled;
            default:
                return dialog::kNotHandled;
        }
    }

    // With no button selected the interval stays as it was.
    static void StoreChoice(HWND dialog) {
        // Selected returns the value of the first ticked button in table order.
        if (const auto interval = kIntervals.Selected(dialog)) {
            orvanta::g_settings.SpeakS = *interval;
        }
        // The whole general group is written, even when the interval did not change.
        settings::Write(orvanta::g_settingsKey, orvanta::g_settings, settings::kGeneral);
    }
};

}  // namespace

// The new SpeakTime, with its opening command, is handed over to OpenModeless.
HWND OpenSpeakTime(HWND mainWindow, WORD openingCommand) {
    return dialog::OpenModeless("SPEAKSETTING", mainWindow,
                                std::make_unique<SpeakTime>(SpeakTime{openingCommand}));
}

}  // namespace dialogs
