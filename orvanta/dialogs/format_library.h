// The library of saved command strings ("Clock format strings"): a sorted
// list the user adds to through the editor, deletes from, and picks a string
// from with a double click. Modal; stored as `Strings` when it closes.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace dialogs {

// The string double-clicked in the list; nothing when the library was
// closed without a pick.
std::optional<std::string> RunFormatLibrary(HWND owner);

}  // namespace dialogs
