// How the programs' windows look beyond what their templates say: the
// program's icon drawn at the size each place shows it, and a title bar
// that follows the user's choice of light or dark apps. Called on the
// thread that owns the windows.
#pragma once

#include <windows.h>

namespace look {

// Both programs carry their clock icon under this number.
constexpr int kProgramIconId = 500;

// The program's icon at `pixels` square: the image of that size in the icon
// file, or the next larger one scaled down. Kept for the run, since windows
// and the tray hold it and only the sizes of the DPIs met are ever asked for.
HICON ProgramIcon(int pixels);

// DwmSetWindowAttribute, or a stand-in that takes and returns the same.
using SetWindowAttributeFunction = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

// Makes a title bar dark or light through the attribute Windows 10 knows
// from its 2004 release on, or through the number earlier builds of 10
// used for it. False where neither is known (Windows 7 and 8): the bar then
// stays as it was.
bool SetTitleBarDark(HWND window, bool dark, SetWindowAttributeFunction setAttribute);

// Whether the user's apps are dark now.
bool AppsAreDark();

// A window with a title bar as it opens: its icons, and its title bar dark
// where the user's apps are dark. Windows without a title bar are left alone.
void OpenWindow(HWND window);

// Follows what changes while such a window is open: its DPI
// (WM_DPICHANGED), and the user's apps mode (WM_SETTINGCHANGE naming
// "ImmersiveColorSet"). The window still handles those messages as before.
void FollowChange(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace look
