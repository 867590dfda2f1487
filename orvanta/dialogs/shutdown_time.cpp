#include "dialogs/shutdown_time.h"

#include <cstring>
#include <memory>
#include <string>

#include "alerts/alert_date_list.h"
#include "alerts/alert_rules.h"
#include "common/dialog_shape.h"
#include "program/command_ids.h"
#include "program/dialog_look.h"
#include "program/main_window_messages.h"
#include "program/program_state.h"
#include "resources/resource.h"
#include "utilities/shutdown.h"
#include "utilities/shutdown_time.h"
#include "common/win32_transparency.h"

namespace dialogs {
namespace {

// "12:42 AM" as people write it; the blank goes before the time is stored.
constexpr WPARAM kTypedCharacters = utilities::kTypedShutdownTimeLimit;
constexpr char kInvalidTime[] = "Shut down time appears invalid.";

// Escape and the close box leave the shutdown as it was; "C&ancel" disarms,
// so it is no default button: Enter sets a time the user typed, and
// otherwise leaves as Escape does.
struct ShutdownTime {
    static constexpr int kEscapeButton = dialog::kCloseBox;
    transparency::DialogControls transparency{orvanta::TransparencyStore(),
                                              IDC_SHUTDOWN_TRANSLUCENT, IDC_SHUTDOWN_OPACITY};
    // STime as the dialog found it. The shutdown-time test must not match
    // while the dialog is open, so STime is blank until "S&et" or "C&ancel"
    // stores a time, or the close box puts this one back.
    char foundTime[sizeof orvanta::g_settings.STime] = {};
    bool timeBlanked = false;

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
            // The close box leaves the shutdown time as it was.
            case WM_CLOSE:
                RestoreFoundTime();
                Close(dialog);
                return dialog::kHandled;
            default:
                return dialog::kNotHandled;
        }
    }

    void OnInitDialog(HWND dialog) {
        transparency.Open(dialog);
        SendDlgItemMessageA(dialog, IDC_SHUTDOWN_TIME, EM_LIMITTEXT, kTypedCharacters, 0);
        SetDlgItemTextA(dialog, IDC_SHUTDOWN_TIME, orvanta::g_settings.STime);
        std::memcpy(foundTime, orvanta::g_settings.STime, sizeof foundTime);
        utilities::BlankShutdownTime(orvanta::g_settings);
        timeBlanked = true;
        SetFocus(dialog);
    }

    void OnClick(HWND dialog, int id) {
        switch (id) {
            case IDC_SHUTDOWN_SET:
                OnSet(dialog);
                break;
            case IDC_SHUTDOWN_CANCEL:
                OnCancel(dialog);
                break;
            case IDOK:
                OnEnter(dialog);
                break;
            // Reached by Tab and pressed by Enter or Space as easily as
            // clicked: it asks first, as the tray's double click does.
            case IDC_SHUTDOWN_NOW:
                utilities::AskToShutDownNow(dialog, orvanta::g_mainWindow);
                break;
            default:
                break;
        }
    }

    void OnEnter(HWND dialog) {
        if (TypedTime(dialog).text == std::string(foundTime)) {
            SendMessageA(dialog, WM_CLOSE, 0, 0);
        } else {
            OnSet(dialog);
        }
    }

    // Only a time that can come is armed. A refused one changes nothing,
    // stored or armed, and the dialog stays open for another try.
    void OnSet(HWND dialog) {
        const Typed typed = TypedTime(dialog);
        if (!alerts::ShutdownTimeCanCome(orvanta::g_settings, alerts::WithoutBlanks(typed.text))) {
            MessageBoxA(dialog, kInvalidTime, nullptr, MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
            return;
        }
        utilities::SetShutdownTimeWithoutBlanks(orvanta::g_settings, typed.text);
        timeBlanked = false;
        StoreArmed(true);
        Close(dialog);
    }

    void OnCancel(HWND dialog) {
        utilities::SetShutdownTimeAsTyped(orvanta::g_settings, TypedTime(dialog).text);
        timeBlanked = false;
        StoreArmed(false);
        Close(dialog);
    }

    struct Typed {
        char text[utilities::kTypedShutdownTimeLimit + 1];
    };
    static Typed TypedTime(HWND dialog) {
        Typed typed = {};
        GetDlgItemTextA(dialog, IDC_SHUTDOWN_TIME, typed.text, sizeof typed.text);
        return typed;
    }

    // The menu item's check mark follows SDown.
    static void StoreArmed(bool armed) {
        orvanta::g_settings.SDown = armed ? 1 : 0;
        settings::Write(orvanta::g_settingsKey, orvanta::g_settings, settings::kShutdown);
        PostMessageA(orvanta::g_mainWindow, orvanta::kMenuCheckMessage, orvanta::kCmdShutdownTime,
                     armed ? 1 : 0);
    }

    void RestoreFoundTime() {
        if (timeBlanked) std::memcpy(orvanta::g_settings.STime, foundTime, sizeof foundTime);
    }

    static void Close(HWND dialog) {
        orvanta::CloseModelessDialog(dialog, orvanta::kCmdShutdownTime);
    }
};

}  // namespace

HWND OpenShutdownTime(HWND mainWindow) {
    return dialog::OpenModeless("ORVSHUTDOWN", mainWindow, std::make_unique<ShutdownTime>());
}

}  // namespace dialogs
