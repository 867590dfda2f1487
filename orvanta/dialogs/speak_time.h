// "Speak Time": how often the speaking clock speaks. Modeless and not
// guarded: every switch-on of the speaking clock opens one more.
#pragma once

#include <windows.h>

namespace dialogs {

// openingCommand is the speaking switch that opened it. Returns the dialog,
// or nullptr when it could not be opened.
HWND OpenSpeakTime(HWND mainWindow, WORD openingCommand);

}  // namespace dialogs
