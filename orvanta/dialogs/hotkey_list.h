// The hotkey list: which Shift+Ctrl+Alt keys do what. Modeless, and it has a
// guard of its own, so it can be open beside a settings dialog but only once.
#pragma once

#include <windows.h>

namespace dialogs {

// Returns the dialog, or nullptr when it could not be opened.
HWND OpenHotkeyList(HWND mainWindow);

}  // namespace dialogs
