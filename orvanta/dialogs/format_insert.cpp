/*
 * Runs a modal one-line editor and returns the new library entry. RunFormatInsert keeps a
 * FormatInsert on its own stack, and RunModal drives Handle. Save ends the dialog with kSaved only
 * after newEntry holds the checked entry. Cancel and the close box end it with kNotSaved, so the
 * caller gets nothing.
 */
#include "dialogs/format_insert.h"

#include "common/dialog_shape.h"
#include "program/dialog_look.h"
#include "program/program_state.h"
#include "resources/resource.h"
#include "settings/saved_strings.h"

namespace dialogs {
namespace {

constexpr INT_PTR kNotSaved = 0;
constexpr INT_PTR kSaved = 1;
constexpr char kTooLong[] =
    "This clock string is too long for the library (35 characters at most).";
// If the length limit ever changes, the build stops here until kTooLong names the new number.
static_assert(settings::kMaxSavedStringLength == 35, "the message names the limit");

struct FormatInsert {
    static constexpr int kEscapeButton = IDC_EDITOR_CANCEL;
    // Filled only by Save, just before EndDialog, so it is worth reading only when the end code is
    // kSaved.
    std::string newEntry;

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
        switch (message) {
            case WM_INITDIALOG:
                OnInitDialog(dialog);
                return dialog::kKeepFocus;
            case WM_COMMAND:
                OnCommand(dialog, dialog::CommandOf(wParam).id);
                return dialog::kHandled;
            case WM_CLOSE:
                EndDialog(dialog, kNotSaved);
                return dialog::kHandled;
            default:
                return dialog::kNotHandled;
        }
    }

    void OnInitDialog(HWND dialog) {
        orvanta::OpenDialogWithoutTransparencyControls(dialog);
        SetFocus(GetDlgItem(dialog, IDC_EDITOR_TEXT));
    }

    void OnCommand(HWND dialog, int id) {
        switch (id) {
            case IDC_EDITOR_SAVE:
                Save(dialog);
                break;
            case IDC_EDITOR_CANCEL:
                EndDialog(dialog, kNotSaved);
                break;
            default:
                break;
        }
    }

    // The edit may hold more than its width shows when the text was pasted
    // or set from outside: all of it is read, and a text the library cannot
    // hold whole is refused, never stored cut. The editor stays open.
    void Save(HWND dialog) {
        const HWND edit = GetDlgItem(dialog, IDC_EDITOR_TEXT);
        // The buffer has room for the reported length plus the NUL. GetWindowTextA returns the
        // characters copied without the NUL, and resize trims to that count: 12 characters give a
        // 13-byte buffer, cut back to 12. If fewer characters come back, the string shrinks with
        // them.
        std::string typed(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
        typed.resize(static_cast<size_t>(
            GetWindowTextA(edit, typed.data(), static_cast<int>(typed.size()))));
        if (!settings::FitsSavedString(typed)) {
            MessageBoxA(dialog, kTooLong, orvanta::kMainWindowClass, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // The entry is kept in the form SavedStringEntry gives it, and the library adds that form
        // to its list as it is.
        newEntry = settings::SavedStringEntry(typed);
        EndDialog(dialog, kSaved);
    }
};

}  // namespace

std::optional<std::string> RunFormatInsert(HWND owner) {
    FormatInsert state;
    // Any end code but kSaved gives nothing, whether it comes from Cancel or the close box.
    if (dialog::RunModal("FORMATINSERT", owner, state) != kSaved) return std::nullopt;
    return state.newEntry;
}

}  // namespace dialogs
