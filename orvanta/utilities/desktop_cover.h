// "Hide Windows Desktop": a topmost window over each monitor showing the
// bare desktop, until the user double-clicks one or presses
// Shift+Ctrl+Alt+F7 again.
#pragma once

#include <windows.h>

namespace utilities {

// Opens the covers unless they are already open: there is never more than
// one set.
void OpenDesktopCover(HWND mainWindow);
// While the covers are open, makes them again for the monitors there are now.
void FitDesktopCoversToMonitors();

}  // namespace utilities
