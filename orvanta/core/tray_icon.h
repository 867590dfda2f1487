// The icon in the notification area: the program's only visible presence.
#pragma once

#include <windows.h>

#include "clocktext/system_figures.h"

namespace orvanta {

// What the shell is handed for the icon: the fields the flags name, the
// tip (NIF_TIP) saying the date `now` falls on. Wide, so the tip shows in
// the clock's language whatever the system's code page.
NOTIFYICONDATAW TrayIconData(HWND mainWindow, UINT flags, const clocktext::LocalTime& now);

// The icon with its tip, as the program starts and after the shell has
// started again with an empty tray.
void AddTrayIcon(HWND mainWindow);
void RemoveTrayIcon(HWND mainWindow);
// Shows the icon again at the size the notification area now wants: after
// a change of the display or of the system's settings, either of which may
// come with another DPI on the primary monitor.
void RefreshTrayIcon(HWND mainWindow);

// The tip says the date and week again: after the clock's language has
// changed, and (FollowTheDate, called at each new minute) once the date has.
void RefreshTrayTip(HWND mainWindow);
void FollowTheDate(HWND mainWindow, const clocktext::LocalTime& now);

// The notification area's icon size: the small-icon size at the primary
// monitor's DPI, since the area is on that monitor.
int TrayIconSize();
// The icon's callback message: wParam the icon id, lParam the mouse message.
void OnTrayNotification(HWND mainWindow, WPARAM id, LPARAM event);

}  // namespace orvanta
