// "Desktop Clock Options": size, alignment, text, colour and transparency
// of the desktop clock. Modeless, under the dialog-open guard.
#pragma once

#include <windows.h>

namespace dialogs {

// Returns the dialog, or nullptr when it could not be opened.
HWND OpenDesktopClockOptions(HWND mainWindow);

}  // namespace dialogs
