/*
 * Acts on an alert message as the settings choose: first a visible alert (message box, picture,
 * video or program), then an audible one. A busy flag turns away a new visible alert or repeating
 * tone while one is still running.
 */
#include "alerts/alert_actions.h"

#include <shellapi.h>

#include "alerts/picture_window.h"
#include "alerts/video_player.h"
#include "program/on_demand_libraries.h"
#include "program/program_state.h"
#include "resources/resource.h"

namespace alerts {

// Set while a visible alert or repeating tone runs; their modal boxes pump messages, so an alert
// that arrives meanwhile skips that part.
bool g_alertBusy;

namespace {

constexpr UINT kAlertBoxStyle = MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL;

void ShowVisibleAlert(HWND mainWindow) {
    const auto& s = orvanta::g_settings;
    // A Visual value outside the range from kPopupMessage to kProgram shows nothing.
    if (g_alertBusy || s.Visual < settings::kPopupMessage || s.Visual > settings::kProgram) return;
    g_alertBusy = true;
    switch (s.Visual) {
        case settings::kPopupMessage:
            MessageBoxA(mainWindow, s.ANote, "Pop-up message", kAlertBoxStyle);
            break;
        case settings::kPicture:
            ShowPictureAlert(mainWindow);
            break;
        case settings::kVideo:
            PlayVideo(mainWindow, s.AName);
            break;
        case settings::kProgram:
            ShellExecuteA(mainWindow, nullptr, s.YName, nullptr, nullptr, SW_SHOW);
            break;
    }
    g_alertBusy = false;
}

// The tone loops until the user confirms.
void RunRepeatingTone(HWND mainWindow) {
    if (g_alertBusy) return;
    g_alertBusy = true;
    // Looping and asynchronous, the tone plays for as long as the box stays open; the purge after
    // it stops the tone.
    ondemand::PlaySoundA(MAKEINTRESOURCEA(IDW_ALERT_TONE), GetModuleHandleA(nullptr),
                         SND_RESOURCE | SND_LOOP | SND_ASYNC);
    MessageBoxA(mainWindow, "Click Ok to stop", "Audible Alert", kAlertBoxStyle);
    ondemand::PlaySoundA(nullptr, nullptr, SND_PURGE | SND_ASYNC);
    g_alertBusy = false;
}

void SoundAudibleAlert(HWND mainWindow) {
    switch (orvanta::g_settings.Audible) {
        case settings::kRepeatingTone:
            RunRepeatingTone(mainWindow);
            break;
        // Plays once in the background; a new alert restarts it.
        case settings::kSoundFile:
            ondemand::PlaySoundA(orvanta::g_settings.WName, nullptr, SND_ASYNC);
            break;
        default:
            break;
    }
}

}  // namespace

void OnAlertMessage(HWND mainWindow) {
    // The audible alert starts only after the visible one returns, for example once its message
    // box is closed.
    ShowVisibleAlert(mainWindow);
    SoundAudibleAlert(mainWindow);
}

}  // namespace alerts
