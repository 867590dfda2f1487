// "System Shutdown Time": arms or disarms the shutdown time, or shuts the
// computer down at once. Modeless, under the dialog-open guard.
#pragma once

#include <windows.h>

namespace dialogs {

// Returns the dialog, or nullptr when it could not be opened.
HWND OpenShutdownTime(HWND mainWindow);

}  // namespace dialogs
