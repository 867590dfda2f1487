// Steps the dialog tests take with Orvanta's dialogs: opening one from the
// main window, working its controls as a user would, and reading what it
// shows and stores.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace dialog_steps {

constexpr DWORD kTimeoutMs = 3000;

// Posts the menu command, as a menu choice arrives, and waits until there
// is one more visible dialog with this caption than before: that new one,
// or null if none came.
HWND OpenByCommand(HWND mainWindow, WORD command, const char* caption);
// Waits until exactly this many dialogs with the caption are visible.
bool WaitForDialogCount(const char* caption, size_t count);

// BM_CLICK on a control of the dialog; returns once the click is handled.
void Click(HWND dialog, int id);
bool IsChecked(HWND dialog, int id);
// Closes the dialog with a button, or with its caption's close box, and
// waits until it is gone.
bool CloseWith(HWND dialog, int buttonId);
bool CloseWithCloseBox(HWND dialog);

// Types into an edit control as the keyboard does: one WM_CHAR a character.
void Type(HWND edit, const char* text);
std::string ControlText(HWND dialog, int id);

// A text value of the settings key up to its NUL; nothing when absent.
std::optional<std::string> StoredText(const char* name);

// The layered-window alpha: Wine ignores it on screen.
std::optional<BYTE> LayeredAlpha(HWND window);

// The dialog's "t" box and trackbar change, apply and store the shared
// transparency (the dialog opened with nothing stored).
void ExpectTransparencyControlsWork(HWND dialog, int checkBoxId, int trackbarId);

}  // namespace dialog_steps
