// Shutting the computer down: the question before an immediate shutdown, and
// the handler of the shutdown message.
#pragma once

#include <windows.h>

namespace utilities {

// "Shut Computer Down Now?" over the owner; on Yes the main window gets the
// shutdown message.
void AskToShutDownNow(HWND owner, HWND mainWindow);

// Asks Windows to shut down and power off. Programs get the chance to save
// and to refuse; only a program that does not answer is closed by force. The
// program goes on until Windows ends the session, so a refused shutdown
// leaves its alerts running.
void AskWindowsToShutDown();

}  // namespace utilities
