// The language dialog ("Clock Language Settings"): the language of the day
// and month names in the clock. Modeless, under the dialog-open guard.
#pragma once

#include <windows.h>

namespace dialogs {

// Returns the dialog, or nullptr when it could not be opened.
HWND OpenLanguageDialog(HWND mainWindow);

}  // namespace dialogs
