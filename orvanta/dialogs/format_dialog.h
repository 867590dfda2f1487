// The clock format dialog ("Clock Format Settings"): the command string and
// every format setting of the clock text. Each click takes effect at the next
// tick and stores the format group; a new command string takes effect only
// when it is set. Modeless, under the dialog-open guard.
#pragma once

#include <windows.h>

namespace dialogs {

// Returns the dialog, or nullptr when it could not be opened.
HWND OpenFormatDialog(HWND mainWindow);

}  // namespace dialogs
