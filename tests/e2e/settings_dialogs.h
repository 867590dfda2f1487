// Opening Orvanta's settings dialogs from the main window and reading what
// they show and store, for the dialogs' end-to-end tests.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

constexpr DWORD kDialogTimeoutMs = 3000;

// The running Orvanta's visible dialogs with this caption.
std::vector<HWND> OrvantaDialogs(const char* caption);

// Posts the menu command, as a menu choice arrives (a modal dialog would hold
// a sent one), and waits until there is one more visible dialog with this
// caption than before: that new one, or null if none came.
HWND OpenDialog(HWND mainWindow, WORD command, const char* caption);
// Waits until exactly this many dialogs with the caption are visible.
bool WaitForDialogCount(const char* caption, size_t count);

// BM_CLICK on a dialog's button, which returns once the click is handled.
void Click(HWND dialog, int buttonId);
bool IsChecked(HWND dialog, int buttonId);
// Closes the dialog with one of its buttons, or with its caption's close
// box, and waits until it is gone.
bool CloseWith(HWND dialog, int buttonId);
bool CloseWithCloseBox(HWND dialog);

// Types into an edit control as the keyboard does: one WM_CHAR a character.
void Type(HWND edit, const char* text);
std::string ControlText(HWND dialog, int id);

// A value of the settings key as stored: its type and every byte written.
struct StoredValue {
    DWORD type;
    std::string bytes;
    // The text up to the first NUL.
    std::string Text() const { return bytes.substr(0, bytes.find('\0')); }
};
std::optional<StoredValue> GetStoredValue(const char* name);
// A REG_SZ value of the settings key up to its NUL; nothing when absent.
std::optional<std::string> StoredText(const char* name);

// The layered-window alpha: Wine ignores it on screen.
std::optional<BYTE> LayeredAlpha(HWND window);

// The dialog's "t" box and trackbar change, apply and store the shared
// transparency (the dialog opened with nothing stored).
void ExpectTransparencyControlsWork(HWND dialog, int checkBoxId, int trackbarId);

// Memory in another process, for control messages that fill a structure
// there (DTM_, MCM_).
class RemoteMemory {
  public:
    RemoteMemory(HANDLE process, size_t size);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    LPARAM Address() const { return reinterpret_cast<LPARAM>(address_); }
    template <typename T>
    T Read() const {
        T value = {};
        ReadProcessMemory(process_, address_, &value, sizeof value, nullptr);
        return value;
    }

  private:
    HANDLE process_;
    void* address_;
};

}  // namespace e2e
