#include "core/commands.h"

#include <shellapi.h>

#include <cstring>

#include "caption/caption_font.h"
#include "core/dialog_guard.h"
#include "core/popup_menu.h"
#include "core/tray_icon.h"
#include "dialogs/about_box.h"
#include "dialogs/alert_settings.h"
#include "dialogs/hotkey_list.h"
#include "program/program_state.h"
#include "utilities/autorun.h"
#include "utilities/clipboard_copy.h"
#include "utilities/desktop_cover.h"
#include "utilities/screen_capture.h"
#include "utilities/screensaver.h"
#include "utilities/window_arranging.h"

namespace orvanta {
namespace {

// The settings dialogs share one guard; the hotkey list has its own, so it
// can be open beside any of them, but only once.
DialogGuard g_dialogGuard;
DialogGuard g_hotkeyListGuard;

DialogGuard& GuardOf(WORD openingCommand) {
    return openingCommand == kCmdHotkeyList ? g_hotkeyListGuard : g_dialogGuard;
}

// The guard is set before the dialog opens and released when the dialog
// reports that it has closed, or at once if it could not open.
void OpenUnderGuard(WORD command, HWND (*open)(HWND), HWND mainWindow) {
    GuardOf(command).OpenIfFree([&] { return open(mainWindow) != nullptr; });
}

// The window is not destroyed: WM_DESTROY stops the timers and ends the loop.
void ExitProgram(HWND mainWindow) {
    RemoveTrayIcon(mainWindow);
    SendMessageA(mainWindow, WM_DESTROY, 0, 0);
}

// Horalink lives beside this program. Nothing is reported if it is missing.
void RunHoralink(HWND mainWindow) {
    char path[kModulePathSize] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, kModulePathSize - 1);
    char* slash = std::strrchr(path, '\\');
    if (length == 0 || !slash) return;
    const size_t room = sizeof path - static_cast<size_t>(slash + 1 - path);
    if (room < sizeof names::kHoralinkFile) return;
    std::memcpy(slash + 1, names::kHoralinkFile, sizeof names::kHoralinkFile);
    ShellExecuteA(mainWindow, nullptr, path, nullptr, nullptr, SW_SHOW);
}

// A menu switch: its mark and its setting change together, and the general
// group is stored at once.
void SetSwitch(WORD command, uint32_t settings::Settings::*setting, bool on) {
    SetChecked(command, on);
    g_settings.*setting = on ? 1 : 0;
    settings::Write(g_settingsKey, g_settings, settings::kGeneral);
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
    switch (command) {
        case kCmdAbout:
            OpenUnderGuard(command, dialogs::OpenAboutBox, mainWindow);
            break;
        case kCmdHotkeyList:
            OpenUnderGuard(command, dialogs::OpenHotkeyList, mainWindow);
            break;
        case kCmdAlertSettings:
            OpenUnderGuard(command, dialogs::OpenAlertSettings, mainWindow);
            break;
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
        case kCmdGlassMode:
            SwitchGlassMode();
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

void OnDialogClosed(WORD openingCommand) {
    GuardOf(openingCommand).Release();
}

}  // namespace orvanta
