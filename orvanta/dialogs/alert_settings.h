// The alert settings dialog: when the alert comes (each hour, half hour,
// quarter hour, or at typed times on picked dates) and what it does. "S&et"
// arms alerts and "C&ancel" disarms them, each storing the alert group and
// closing; the date list is stored at every "A&dd" and "De&lete". Modeless.
#pragma once

#include <windows.h>

namespace dialogs {

// Returns the dialog, or nullptr when it could not be opened.
HWND OpenAlertSettings(HWND mainWindow);

}  // namespace dialogs
