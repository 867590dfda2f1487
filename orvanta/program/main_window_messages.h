// The main window's own messages. Besides the tray, the alert and the
// shutdown message, modeless dialogs post these to have the core change what
// it owns after the command that opened them has returned.
#pragma once

#include <windows.h>

namespace orvanta {

constexpr UINT kTrayMessage = WM_APP + 5;
constexpr UINT kAlertMessage = WM_APP + 6;
constexpr UINT kShutdownMessage = WM_APP + 7;
// A dialog has closed; wParam is the command that opened it, whose guard the
// core releases.
constexpr UINT kDialogClosedMessage = WM_APP + 8;
// Ticks (lParam 1) or unticks (lParam 0) the menu item whose command is wParam.
constexpr UINT kMenuCheckMessage = WM_APP + 9;
// The clock's language has changed: what shows it outside the clock string
// (the tray icon's tip) follows.
constexpr UINT kLanguageChangedMessage = WM_APP + 10;

}  // namespace orvanta
