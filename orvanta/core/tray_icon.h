// The icon in the notification area: the program's only visible presence.
#pragma once

#include <windows.h>

namespace orvanta {

void AddTrayIcon(HWND mainWindow);
void RemoveTrayIcon(HWND mainWindow);
// Shows the icon again at the size the notification area now wants: after
// a change of the display or of the system's settings, either of which may
// come with another DPI on the primary monitor.
void RefreshTrayIcon(HWND mainWindow);

// The notification area's icon size: the small-icon size at the primary
// monitor's DPI, since the area is on that monitor.
int TrayIconSize();
// The icon's callback message: wParam the icon id, lParam the mouse message.
void OnTrayNotification(HWND mainWindow, WPARAM id, LPARAM event);

}  // namespace orvanta
