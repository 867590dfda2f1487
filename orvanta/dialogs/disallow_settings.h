// "Clock Disallow Settings": up to four window classes whose windows never
// get the caption clock. A "Get Application" button takes the class of the
// window the clock looked at last, so the user brings that application to the
// front first. Modal; only Save stores.
#pragma once

#include <windows.h>

namespace dialogs {

// Returns when the dialog has closed.
void RunDisallowSettings(HWND mainWindow);

}  // namespace dialogs
