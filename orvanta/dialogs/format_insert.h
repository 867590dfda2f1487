// The library's one-line editor ("Add clock format string"): the user types a
// command string to keep. Modal.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace dialogs {

// The new entry after "Save" (without "~", at most 35 characters); nothing
// when the editor was closed any other way.
std::optional<std::string> RunFormatInsert(HWND owner);

}  // namespace dialogs
