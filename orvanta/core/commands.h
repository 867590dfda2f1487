#pragma once

#include <windows.h>

#include "program/command_ids.h"

namespace orvanta {

// Carries out a menu command; hotkeys and tray clicks arrive here too.
void DispatchCommand(HWND mainWindow, WORD command);

// The loop of a modal dialog owned by the main window waits for input: while
// a guarded command runs it, that dialog holds the command's guard.
void OnModalDialogIdle(HWND dialog);

// A dialog opened by this command has closed: its guard is free again.
void OnDialogClosed(WORD openingCommand);

}  // namespace orvanta
