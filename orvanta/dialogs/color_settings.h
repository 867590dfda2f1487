// "Clock Color Settings": moves the caption clock away from its home place,
// chooses the shadow under it, and sends the user to the system's appearance
// page, where the caption font and colours that the clock takes are set.
// Modeless; changes act at the next caption paint and are stored on closing.
#pragma once

#include <windows.h>

namespace dialogs {

// Returns the dialog, or nullptr when it could not be opened.
HWND OpenColorSettings(HWND mainWindow);

}  // namespace dialogs
