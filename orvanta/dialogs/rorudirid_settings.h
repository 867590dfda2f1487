// "Clock Rorudirid Settings": what a double click on the tray icon does.
// Modeless, under the dialog-open guard.
#pragma once

#include <windows.h>

namespace dialogs {

// Returns the dialog, or nullptr when it could not be opened.
HWND OpenRorudiridSettings(HWND mainWindow);

}  // namespace dialogs
