// The desktop clock: a frameless window shaped like the letters of a clock
// string, kept at the bottom of the window order and shown only while the
// desktop is what lies at the centre of its monitor.
#pragma once

#include <windows.h>

// Its letters' font, which the options dialog sizes.
#include "desktopclock/letter_font.h"

namespace desktopclock {

// Creates the clock window, owned by the main window. Its colour and
// transparency are taken now; alignment, text and size at every paint.
void ShowDesktopClock(HWND mainWindow);

// Stops its timer and destroys the window and its brush; nothing happens
// when there is no clock.
void RemoveDesktopClock();

// The monitors changed: the clock goes back to the monitor it was dropped
// on where that one is there, else to the primary.
void FollowDisplayChange();

// While the options dialog is open the clock stays shown wherever it is.
void SetOptionsOpen(bool open);

}  // namespace desktopclock
