// The about box: the product, the maker's notices and a link to the maker's
// web address. Modeless; it closes with "Close" or the close box.
#pragma once

#include <windows.h>

namespace dialogs {

// Returns the dialog, or nullptr when it could not be opened.
HWND OpenAboutBox(HWND mainWindow);

}  // namespace dialogs
