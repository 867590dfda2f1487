// Opening Orvanta's settings dialogs from the main window and reading what
// they show and store, for the dialogs' end-to-end tests.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Deadlines are generous: the suites run side by side on a busy machine, and
// a wait ends as soon as its condition holds.
constexpr DWORD kDialogTimeoutMs = 15000;

// The running Orvanta's visible dialogs with this caption (any, when null).
std::vector<HWND> OrvantaDialogs(const char* caption);
// A visible dialog with the caption (any, when null) that was not among
// those before, once it answers messages; null at the deadline.
HWND NewDialog(const std::vector<HWND>& before, const char* caption);

// Posts the menu command, as a menu choice arrives (a modal dialog would hold
// a sent one), and waits until there is one more visible dialog with this
// caption than before: that new one, or null if none came.
HWND OpenDialog(HWND mainWindow, WORD command, const char* caption);
// Waits until exactly this many dialogs with the caption are visible.
bool WaitForDialogCount(const char* caption, size_t count);
// The only visible dialog with this caption, once there is exactly one; null
// at the deadline.
HWND WaitForDialog(const char* caption, DWORD timeoutMs = kDialogTimeoutMs);
bool WaitUntilGone(HWND window, DWORD timeoutMs = kDialogTimeoutMs);

// BM_CLICK on a dialog's button, which returns once the click is handled.
void Click(HWND dialog, int buttonId);
bool IsChecked(HWND dialog, int buttonId);
bool IsEnabled(HWND dialog, int id);
// Closes the dialog with one of its buttons, or with its caption's close
// box, and waits until it is gone.
bool CloseWith(HWND dialog, int buttonId);
bool CloseWithCloseBox(HWND dialog);

// Types into an edit control as the keyboard does: one WM_CHAR a character.
void Type(HWND edit, const char* text);
std::string ControlText(HWND dialog, int id);
// WM_SETTEXT on a control, as a paste would leave it.
void SetText(HWND dialog, int id, const std::string& text);
// The items of another process's list box or combo box, read in the W form.
std::vector<std::string> ListBoxItems(HWND list);
std::vector<std::string> ComboBoxItems(HWND combo);

// A value of the settings key as stored: its type and every byte written.
struct StoredValue {
    DWORD type;
    std::string bytes;
    // The text up to the first NUL.
    std::string Text() const { return bytes.substr(0, bytes.find('\0')); }
    bool operator==(const StoredValue& other) const {
        return type == other.type && bytes == other.bytes;
    }
};
std::optional<StoredValue> GetStoredValue(const char* name);
// Stores exactly these bytes with this type, as a hand edit or another tool
// may leave them: a text without its NUL stays without one.
void SetStoredValue(const char* name, const StoredValue& value);
// The stored bytes whatever their type; nothing when absent.
std::optional<std::string> StoredBytes(const char* name);
// A REG_SZ value of the settings key up to its NUL; nothing when absent.
std::optional<std::string> StoredText(const char* name);

// The layered-window alpha: Wine ignores it on screen.
std::optional<BYTE> LayeredAlpha(HWND window);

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
    void Write(const T& value) {
        WriteProcessMemory(process_, address_, &value, sizeof value, nullptr);
    }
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
