/*
 * Lets dialogs share the transparency pair kept inside g_settings and stored under g_settingsKey,
 * and lets modeless dialogs report their closing to g_mainWindow.
 */
#include "program/dialog_look.h"

#include "program/main_window_messages.h"
#include "program/program_state.h"

namespace orvanta {

transparency::PairStore TransparencyStore() {
    return {&g_settingsKey, settings::OrvantaSettingTable(), &g_settings, settings::kTransparency,
            &g_settings.transparency};
}

void OpenDialogWithoutTransparencyControls(HWND dialog) {
    transparency::OpenWithoutControls(dialog, TransparencyStore());
}

void CloseModelessDialog(HWND dialog, WORD openingCommand) {
    // Posted rather than sent, so the main window handles it only after this dialog has been
    // destroyed.
    PostMessageA(g_mainWindow, kDialogClosedMessage, openingCommand, 0);
    DestroyWindow(dialog);
}

}  // namespace orvanta
