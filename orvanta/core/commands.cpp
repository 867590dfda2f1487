#include "core/commands.h"

#include <shellapi.h>

#include "alerts/speaking_clock.h"
#include "caption/caption_font.h"
#include "core/dialog_guard.h"
#include "core/popup_menu.h"
#include "core/tray_icon.h"
#include "dialogs/about_box.h"
#include "dialogs/alert_settings.h"
#include "desktopclock/desktop_clock.h"
#include "dialogs/color_settings.h"
#include "dialogs/desktop_clock_options.h"
#include "dialogs/disallow_settings.h"
#include "dialogs/format_dialog.h"
#include "dialogs/hotkey_list.h"
#include "dialogs/language_dialog.h"
#include "dialogs/popup_calendar.h"
#include "dialogs/rorudirid_settings.h"
#include "dialogs/shutdown_time.h"
#include "dialogs/speak_time.h"
#include "program/program_state.h"
#include "utilities/autorun.h"
#include "utilities/clipboard_copy.h"
#include "utilities/desktop_cover.h"
#include "utilities/screen_capture.h"
#include "utilities/screensaver.h"
#include "utilities/window_arranging.h"

namespace orvanta {
namespace {

using WindowGuard = DialogGuard<HWND>;

// A refused command came from the user's click or key, so the system lets
// the program bring its own dialog to the front.
void ShowOpenDialog(HWND dialog) {
    SetForegroundWindow(dialog);
}

// The settings dialogs share one guard; the hotkey list has its own, so it
// can be open beside any of them, but only once.
WindowGuard g_dialogGuard(ShowOpenDialog);
WindowGuard g_hotkeyListGuard(ShowOpenDialog);
// The guard of the modal dialog whose loop is running, if one is.
WindowGuard* g_modalGuard = nullptr;

// A command that opens a dialog under a guard. The guard is set before the
// dialog opens. A modeless dialog holds it until it reports that it has
// closed, or not at all if it could not open; a modal one holds it while its
// own message loop runs. A command refused because a dialog is open brings
// that dialog to the front, where a click on the tray menu would otherwise
// seem to do nothing.
struct GuardedDialog {
    WORD command;
    WindowGuard* guard;
    HWND (*open)(HWND mainWindow);  // modeless
    void (*run)(HWND mainWindow);   // modal

    void OpenIfFree(HWND mainWindow) const {
        guard->OpenIfFree([&]() -> HWND {
            if (!run) return open(mainWindow);
            g_modalGuard = guard;
            run(mainWindow);
            g_modalGuard = nullptr;
            return nullptr;
        });
    }
};

constexpr GuardedDialog kGuardedDialogs[] = {
    {kCmdAbout, &g_dialogGuard, dialogs::OpenAboutBox, nullptr},
    {kCmdColorSettings, &g_dialogGuard, dialogs::OpenColorSettings, nullptr},
    {kCmdHotkeyList, &g_hotkeyListGuard, dialogs::OpenHotkeyList, nullptr},
    {kCmdDesktopClockOptions, &g_dialogGuard, dialogs::OpenDesktopClockOptions, nullptr},
    {kCmdFormatSettings, &g_dialogGuard, dialogs::OpenFormatDialog, nullptr},
    {kCmdLanguageSettings, &g_dialogGuard, dialogs::OpenLanguageDialog, nullptr},
    {kCmdCalendar, &g_dialogGuard, dialogs::OpenPopupCalendar, nullptr},
    {kCmdDisallowSettings, &g_dialogGuard, nullptr, dialogs::RunDisallowSettings},
    {kCmdRorudiridSettings, &g_dialogGuard, dialogs::OpenRorudiridSettings, nullptr},
    {kCmdShutdownTime, &g_dialogGuard, dialogs::OpenShutdownTime, nullptr},
    {kCmdAlertSettings, &g_dialogGuard, dialogs::OpenAlertSettings, nullptr},
};

// Null for a command that opens no guarded dialog, such as the speaking
// switches, which open "Speak Time" without one.
const GuardedDialog* GuardedDialogOf(WORD command) {
    for (const GuardedDialog& dialog : kGuardedDialogs) {
        if (dialog.command == command) return &dialog;
    }
    return nullptr;
}

// The window is not destroyed: WM_DESTROY stops the timers and ends the loop.
void ExitProgram(HWND mainWindow) {
    RemoveTrayIcon(mainWindow);
    SendMessageA(mainWindow, WM_DESTROY, 0, 0);
}

// Horalink lives beside this program. Nothing is reported if it is missing,
// or if the program's own path was too long to find it.
void RunHoralink(HWND mainWindow) {
    char path[kModulePathSize];
    if (!PathBeside(g_modulePath, g_modulePathLength, names::kHoralinkFile, path, sizeof path)) {
        return;
    }
    ShellExecuteA(mainWindow, nullptr, path, nullptr, nullptr, SW_SHOW);
}

// A menu switch: its mark and its setting change together, and the
// setting's group is stored at once.
void SetSwitch(WORD command, uint32_t settings::Settings::*setting, bool on,
               settings::GroupMask group = settings::kGeneral) {
    SetChecked(command, on);
    g_settings.*setting = on ? 1 : 0;
    settings::Write(g_settingsKey, g_settings, group);
}

void SwitchDesktopClock(HWND mainWindow) {
    const bool on = !IsChecked(kCmdDesktopClock);
    if (on) {
        desktopclock::ShowDesktopClock(mainWindow);
    } else {
        desktopclock::RemoveDesktopClock();
    }
    SetSwitch(kCmdDesktopClock, &settings::Settings::DTCflag, on, settings::kDesktopClock);
}

void SwitchGlassMode() {
    const bool on = !IsChecked(kCmdGlassMode);
    caption::RefreshCaptionFont();
    SetSwitch(kCmdGlassMode, &settings::Settings::VistaAero, on);
}

// The arranging options may refuse to switch, and then nothing changes.
void SwitchArranging(HWND mainWindow, WORD command, uint32_t settings::Settings::*setting,
                     bool (*switchTimer)(HWND, bool)) {
    const bool on = !IsChecked(command);
    if (switchTimer(mainWindow, on)) SetSwitch(command, setting, on);
}

// Choosing the marked voice switches the speaking clock off; choosing the
// other voice switches it on, or over, with this voice and asks once more
// how often to speak.
void SwitchSpeaking(HWND mainWindow, WORD command, settings::SpeakTValue voice) {
    if (IsChecked(command)) {
        SetChecked(command, false);
        alerts::StopSpeakingTimer(mainWindow);
        g_settings.SpeakT = settings::kSpeakingOff;
    } else {
        SetChecked(command == kCmdSpeakMale ? kCmdSpeakFemale : kCmdSpeakMale, false);
        SetChecked(command, true);
        dialogs::OpenSpeakTime(mainWindow, command);
        alerts::StartSpeakingTimer(mainWindow);
        g_settings.SpeakT = voice;
    }
    settings::Write(g_settingsKey, g_settings, settings::kGeneral);
}

// The setting decides, not the menu mark or what the Run key holds. The
// general group is stored even when the Run key cannot be opened.
void SwitchStartWithWindows() {
    const bool on = g_settings.AutoRun == 0;
    if (utilities::SetStartWithWindows(on)) {
        SetSwitch(kCmdStartWithWindows, &settings::Settings::AutoRun, on);
    } else {
        settings::Write(g_settingsKey, g_settings, settings::kGeneral);
    }
}

}  // namespace

void DispatchCommand(HWND mainWindow, WORD command) {
    if (const GuardedDialog* dialog = GuardedDialogOf(command)) {
        dialog->OpenIfFree(mainWindow);
        return;
    }
    switch (command) {
        case kCmdExit:
            ExitProgram(mainWindow);
            break;
        case kCmdStartWithWindows:
            SwitchStartWithWindows();
            break;
        case kCmdMaximizeAll:
            SwitchArranging(mainWindow, command, &settings::Settings::Maximize,
                            utilities::SwitchMaximizeAll);
            break;
        case kCmdCenterAll:
            SwitchArranging(mainWindow, command, &settings::Settings::Center,
                            utilities::SwitchCenterAll);
            break;
        case kCmdCopyTime:
            utilities::CopyTimeToClipboard(mainWindow);
            break;
        case kCmdRunHoralink:
            RunHoralink(mainWindow);
            break;
        case kCmdHideDesktop:
            utilities::OpenDesktopCover(mainWindow);
            break;
        case kCmdDesktopClock:
            SwitchDesktopClock(mainWindow);
            break;
        case kCmdGlassMode:
            SwitchGlassMode();
            break;
        case kCmdSpeakMale:
            SwitchSpeaking(mainWindow, command, settings::kMaleVoice);
            break;
        case kCmdSpeakFemale:
            SwitchSpeaking(mainWindow, command, settings::kFemaleVoice);
            break;
        case kCmdCaptureScreen:
            utilities::CaptureScreenOnNewThread();
            break;
        case kCmdScreensaver:
            utilities::StartScreensaver();
            break;
        default:
            break;
    }
}

void OnModalDialogIdle(HWND dialog) {
    if (g_modalGuard) g_modalGuard->Hold(dialog);
}

void OnDialogClosed(WORD openingCommand) {
    if (const GuardedDialog* dialog = GuardedDialogOf(openingCommand)) dialog->guard->Release();
}

}  // namespace orvanta
