/*
 * Drives the running Orvanta's dialogs from the test process. Dialogs are found by caption through
 * the driver and polled with WaitUntil until they appear, settle or vanish; buttons, edits, list
 * boxes and combo boxes are then worked with messages sent across processes. Values under the
 * settings key in HKEY_CURRENT_USER are read and written byte for byte, so tests can plant stored
 * settings and check what the dialogs saved. RemoteMemory holds a block in another process for
 * messages whose structure must live there, and frees it on destruction.
 */
#include "settings_dialogs.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "program_driver.h"
#include "common/shared_names.h"

namespace e2e {

std::vector<HWND> OrvantaDialogs(const char* caption) {
    // The wide caption is a temporary that lives until the whole call ends, so its pointer stays
    // valid while ProcessDialogs runs.
    return driver::ProcessDialogs(driver::FindProcess("Orvanta.exe"),
                                  caption ? driver::Widen(caption).c_str() : nullptr);
}

HWND NewDialog(const std::vector<HWND>& before, const char* caption) {
    HWND opened = nullptr;
    driver::WaitUntil(
        [&] {
            // Each poll rescans every matching dialog; when several are new, the last one in the
            // driver's order is kept.
            for (HWND dialog : OrvantaDialogs(caption)) {
                if (std::find(before.begin(), before.end(), dialog) == before.end()) {
                    opened = dialog;
                }
            }
            return opened != nullptr;
        },
        kDialogTimeoutMs);
    return driver::Settled(opened);
}

HWND OpenDialog(HWND mainWindow, WORD command, const char* caption) {
    // The snapshot must be taken before the post: taken after it, the dialog that opens would
    // already count as old and the wait would never find it.
    const std::vector<HWND> before = OrvantaDialogs(caption);
    PostMessageA(mainWindow, WM_COMMAND, command, 0);
    return NewDialog(before, caption);
}

bool WaitForDialogCount(const char* caption, size_t count) {
    return driver::WaitUntil([&] { return OrvantaDialogs(caption).size() == count; },
                             kDialogTimeoutMs);
}

HWND WaitForDialog(const char* caption, DWORD timeoutMs) {
    HWND found = nullptr;
    driver::WaitUntil(
        [&] {
            const std::vector<HWND> dialogs = OrvantaDialogs(caption);
            // Two dialogs with the same caption count as none, so the wait goes on until only one
            // is left.
            found = dialogs.size() == 1 ? dialogs.front() : nullptr;
            return found != nullptr;
        },
        timeoutMs);
    return driver::Settled(found);
}

bool WaitUntilGone(HWND window, DWORD timeoutMs) {
    return driver::WaitUntil([&] { return !IsWindow(window); }, timeoutMs);
}

void Click(HWND dialog, int buttonId) {
    SendMessageA(GetDlgItem(dialog, buttonId), BM_CLICK, 0, 0);
}

bool IsChecked(HWND dialog, int buttonId) {
    return SendMessageA(GetDlgItem(dialog, buttonId), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool IsEnabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

bool CloseWith(HWND dialog, int buttonId) {
    driver::PostClick(GetDlgItem(dialog, buttonId));
    return driver::WaitUntil([&] { return !IsWindow(dialog); }, kDialogTimeoutMs);
}

bool CloseWithCloseBox(HWND dialog) {
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return driver::WaitUntil([&] { return !IsWindow(dialog); }, kDialogTimeoutMs);
}

void Type(HWND edit, const char* text) {
    // The cast through BYTE keeps characters above 0x7F from sign-extending into a negative
    // wParam. An lParam of 1 gives a repeat count of one.
    for (const char* c = text; *c; ++c) SendMessageA(edit, WM_CHAR, static_cast<BYTE>(*c), 1);
}

std::string ControlText(HWND dialog, int id) {
    return driver::Narrow(driver::WindowText(GetDlgItem(dialog, id)));
}

void SetText(HWND dialog, int id, const std::string& text) {
    SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

namespace {

// The A forms of the item messages return UTF-16 bytes across processes in
// Wine: the W forms it is.
std::vector<std::string> Items(HWND control, UINT countMessage, UINT lengthMessage,
                               UINT textMessage) {
    std::vector<std::string> items;
    const LRESULT count = SendMessageW(control, countMessage, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // The length message counts the characters without the terminating NUL, so one more is
        // reserved for it. The text message returns the count it copied, and the resize trims the
        // NUL: an item "Red" gets a buffer of 4 and ends as 3 characters.
        std::wstring text(static_cast<size_t>(SendMessageW(control, lengthMessage, i, 0)) + 1,
                          L'\0');
        text.resize(static_cast<size_t>(
            SendMessageW(control, textMessage, i, reinterpret_cast<LPARAM>(text.data()))));
        items.push_back(driver::Narrow(text));
    }
    return items;
}

}  // namespace

std::vector<std::string> ListBoxItems(HWND list) {
    return Items(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::vector<std::string> ComboBoxItems(HWND combo) {
    return Items(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

std::optional<StoredValue> GetStoredValue(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, settings::kSettingsKeyPath, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    StoredValue value = {};
    DWORD size = 0;
    // The first query passes no buffer and learns only the type and the size; the second fetches
    // the data into a buffer of that size.
    LONG result = RegQueryValueExA(key, name, nullptr, &value.type, nullptr, &size);
    if (result == ERROR_SUCCESS) {
        value.bytes.resize(size);
        result = RegQueryValueExA(key, name, nullptr, nullptr,
                                  reinterpret_cast<BYTE*>(value.bytes.data()), &size);
        // The second query reports the size it actually wrote, and the buffer is cut to that.
        value.bytes.resize(size);
    }
    RegCloseKey(key);
    // Both a missing key and a missing value give nothing; the key is closed either way.
    if (result != ERROR_SUCCESS) return std::nullopt;
    return value;
}

void SetStoredValue(const char* name, const StoredValue& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, settings::kSettingsKeyPath, 0, nullptr, 0, KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        ADD_FAILURE() << "cannot write the settings key";
        return;
    }
    // Wine's RegSetValueExA keeps the byte after a text that lacks its NUL
    // when that byte is one: the copy handed over is followed by one that is
    // not.
    const std::string guarded = value.bytes + '\xFF';
    // The length passed leaves out the appended 0xFF, so exactly value.bytes is stored.
    RegSetValueExA(key, name, 0, value.type, reinterpret_cast<const BYTE*>(guarded.data()),
                   static_cast<DWORD>(value.bytes.size()));
    RegCloseKey(key);
}

std::optional<std::string> StoredBytes(const char* name) {
    const std::optional<StoredValue> value = GetStoredValue(name);
    if (!value) return std::nullopt;
    return value->bytes;
}

std::optional<std::string> StoredText(const char* name) {
    const std::optional<StoredValue> value = GetStoredValue(name);
    // Any type other than REG_SZ, even another text type, gives nothing.
    if (!value || value->type != REG_SZ) return std::nullopt;
    return value->Text();
}

std::optional<BYTE> LayeredAlpha(HWND window) {
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    // The call fails on a window with no layered attributes set, and then there is nothing; the
    // colour key and the flags are not used.
    if (!GetLayeredWindowAttributes(window, &key, &alpha, &flags)) return std::nullopt;
    return alpha;
}

// The process handle stays the caller's: it is never closed here, so it must outlive this object.
// address_ is null when the allocation fails.
RemoteMemory::RemoteMemory(HANDLE process, size_t size)
    : process_(process),
      address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}

RemoteMemory::~RemoteMemory() {
    // MEM_RELEASE needs a size of 0, and it frees the whole block that VirtualAllocEx reserved.
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
}

}  // namespace e2e
