/*
 * Steps for the dialog tests, run in the test process against a running Orvanta. Each one drives a
 * dialog with Win32 messages and then polls with driver::WaitUntil until the result shows or
 * kTimeoutMs runs out. Other steps read the state that follows: button checks, control texts, the
 * settings stored in the registry and a window's layered alpha.
 */
#include "dialog_steps.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

#include "program_driver.h"
#include "settings_dialogs.h"

namespace dialog_steps {
namespace {

constexpr char kSettingsKey[] = "Software\\OrvPro\\Settings";

// A linear scan, which is enough for the few dialogs any test opens.
bool Contains(const std::vector<HWND>& windows, HWND window) {
    for (HWND w : windows) {
        if (w == window) return true;
    }
    return false;
}

}  // namespace

HWND OpenByCommand(HWND mainWindow, WORD command, const char* caption) {
    // The snapshot taken before posting keeps a dialog that is already open from being taken for
    // the new one.
    const std::vector<HWND> before = e2e::OrvantaDialogs(caption);
    PostMessageA(mainWindow, WM_COMMAND, command, 0);
    HWND opened = nullptr;
    driver::WaitUntil(
        [&] {
            for (HWND dialog : e2e::OrvantaDialogs(caption)) {
                // If more than one new dialog appears, the last one enumerated is returned.
                if (!Contains(before, dialog)) opened = dialog;
            }
            return opened != nullptr;
        },
        kTimeoutMs);
    return opened;
}

bool WaitForDialogCount(const char* caption, size_t count) {
    return driver::WaitUntil([&] { return e2e::OrvantaDialogs(caption).size() == count; },
                             kTimeoutMs);
}

void Click(HWND dialog, int id) {
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

bool IsChecked(HWND dialog, int id) {
    return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool CloseWith(HWND dialog, int buttonId) {
    Click(dialog, buttonId);
    return driver::WaitUntil([&] { return !IsWindow(dialog); }, kTimeoutMs);
}

bool CloseWithCloseBox(HWND dialog) {
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return driver::WaitUntil([&] { return !IsWindow(dialog); }, kTimeoutMs);
}

void Type(HWND edit, const char* text) {
    // An lParam of 1 is a repeat count of one.
    for (const char* c = text; *c; ++c) SendMessageA(edit, WM_CHAR, static_cast<BYTE>(*c), 1);
}

std::string ControlText(HWND dialog, int id) {
    const std::wstring text = driver::WindowText(GetDlgItem(dialog, id));
    // Each wide character is cut down to one char, so only ASCII text comes back unchanged.
    return std::string(text.begin(), text.end());
}

std::optional<std::string> StoredText(const char* name) {
    char text[512] = {};
    // One byte is held back, and the buffer starts zeroed, so the text always ends in a NUL.
    DWORD size = sizeof text - 1;
    if (RegGetValueA(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_REG_SZ | RRF_NOEXPAND, nullptr,
                     text, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(text);
}

std::optional<BYTE> LayeredAlpha(HWND window) {
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    // A window that is not layered, or whose attributes cannot be read, gives nothing.
    if (!GetLayeredWindowAttributes(window, &key, &alpha, &flags)) return std::nullopt;
    return alpha;
}

void ExpectTransparencyControlsWork(HWND dialog, int checkBoxId, int trackbarId) {
    EXPECT_EQ(LayeredAlpha(dialog), 255) << "opaque at first";
    // Checking the box turns transparency on, stores Trans as 1 and applies an alpha of 220.
    Click(dialog, checkBoxId);
    EXPECT_EQ(driver::GetDword("Trans"), 1u);
    EXPECT_EQ(LayeredAlpha(dialog), 220);

    // The thumb dragged towards transparent.
    const HWND trackbar = GetDlgItem(dialog, trackbarId);
    // The message is sent to the dialog as the trackbar itself would send it, with the thumb
    // position 180 in the high word, so the dialog must also move the thumb and store Track.
    SendMessageA(dialog, WM_VSCROLL, MAKEWPARAM(TB_THUMBTRACK, 180),
                 reinterpret_cast<LPARAM>(trackbar));
    EXPECT_EQ(driver::GetDword("Track"), 180u);
    EXPECT_EQ(SendMessageA(trackbar, TBM_GETPOS, 0, 0), 180);
    EXPECT_EQ(LayeredAlpha(dialog), 180);
}

}  // namespace dialog_steps
