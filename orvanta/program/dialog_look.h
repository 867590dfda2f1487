// What every dialog of the program does when it opens (the shared dialog
// transparency) and when a modeless one closes.
#pragma once

#include <windows.h>

#include "common/win32_transparency.h"

namespace orvanta {

// The transparency pair in the settings block, read and written on its own.
transparency::PairStore TransparencyStore();

// For dialogs without the "t" check box and trackbar: the stored
// transparency read and applied.
void OpenDialogWithoutTransparencyControls(HWND dialog);

// Ends a modeless dialog: tells the main window that the dialog its command
// opened has closed, so the core releases that command's guard, then
// destroys the dialog.
void CloseModelessDialog(HWND dialog, WORD openingCommand);

}  // namespace orvanta
