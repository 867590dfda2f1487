/*
 * Shows the stored library of command strings in a list box and lets the user add, delete and
 * pick. FillList parses the stored bytes into the list on open. Add runs the editor and Delete
 * removes the selected row; both set changed. A double click reads the row and closes. On close
 * the list is read back row by row, serialized and written, unless the stored value could not be
 * taken whole and nothing changed. RunFormatLibrary hands back only the picked string.
 */
#include "dialogs/format_library.h"

#include "common/dialog_shape.h"
#include "dialogs/format_insert.h"
#include "program/dialog_look.h"
#include "program/program_state.h"
#include "resources/resource.h"
#include "settings/saved_strings.h"

namespace dialogs {
namespace {

// A list entry, read only when it fits an entry's length; nothing otherwise.
std::optional<std::string> ListEntry(HWND list, LRESULT index) {
    // LB_GETTEXTLEN counts characters without the NUL. A 35-character entry gives 35 and fits the
    // 36-byte buffer. An entry of 36 characters, or LB_ERR for a bad index, gives nothing, so
    // LB_GETTEXT is never asked to fill text past its end.
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR || static_cast<size_t>(length) > settings::kMaxSavedStringLength) {
        return std::nullopt;
    }
    char text[settings::kMaxSavedStringLength + 1] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return std::string(text, static_cast<size_t>(length));
}

struct FormatLibrary {
    static constexpr int kEscapeButton = dialog::kCloseBox;
    // Set only by PickString. It stays empty for every other way of closing.
    std::optional<std::string> picked;
    // A stored value that could not be taken whole is written back only
    // once the user has added or deleted something, so a look at the
    // library never loses what it could not show.
    bool takenWhole = true;
    // Set by any add or delete. It makes OnClose write the list even when takenWhole is false.
    bool changed = false;

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
        switch (message) {
            case WM_INITDIALOG:
                OnInitDialog(dialog);
                return dialog::kKeepFocus;
            case WM_COMMAND:
                OnCommand(dialog, dialog::CommandOf(wParam));
                return dialog::kHandled;
            case WM_CLOSE:
                OnClose(dialog);
                return dialog::kHandled;
            default:
                return dialog::kNotHandled;
        }
    }

    static HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_LIBRARY_LIST); }

    void OnInitDialog(HWND dialog) {
        orvanta::OpenDialogWithoutTransparencyControls(dialog);
        FillList(dialog);
        SetFocus(List(dialog));
    }

    void FillList(HWND dialog) {
        // The read stops at this many bytes, and only the size returned is parsed. tooLarge tells
        // the parser that the value went on past the limit.
        char stored[settings::kSavedStringsReadLimit];
        bool tooLarge = false;
        const uint32_t size = settings::ReadList(
            orvanta::g_settingsKey, settings::kSavedStringsValue, stored, sizeof stored, &tooLarge);
        const settings::StoredSavedStrings library =
            settings::ParseSavedStrings(std::string_view(stored, size), tooLarge);
        // Kept for OnClose, which uses it to decide whether closing writes the list back.
        takenWhole = library.takenWhole;
        for (const std::string& entry : library.strings.Entries()) {
            SendMessageA(List(dialog), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        }
    }

    void OnCommand(HWND dialog, dialog::Command command) {
        switch (command.id) {
            case IDC_LIBRARY_ADD:
                AddString(dialog);
                break;
            case IDC_LIBRARY_DELETE:
                DeleteString(dialog);
                break;
            case IDC_LIBRARY_CLOSE:
                SendMessageA(dialog, WM_CLOSE, 0, 0);
                break;
            case IDC_LIBRARY_LIST:
                if (command.code == LBN_DBLCLK) PickString(dialog);
                break;
            default:
                break;
        }
    }

    static LRESULT EntryCount(HWND dialog) { return SendMessageA(List(dialog), LB_GETCOUNT, 0, 0); }

    // A full library ignores the button.
    void AddString(HWND dialog) {
        // Checked before the editor opens, so with kMaxSavedStrings rows the click does nothing at
        // all.
        if (EntryCount(dialog) >= static_cast<LRESULT>(settings::kMaxSavedStrings)) return;
        const std::optional<std::string> entry = RunFormatInsert(dialog);
        if (!entry) return;
        SendMessageA(List(dialog), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry->c_str()));
        changed = true;
    }

    void DeleteString(HWND dialog) {
        const LRESULT selected = SendMessageA(List(dialog), LB_GETCURSEL, 0, 0);
        if (selected == LB_ERR) return;
        SendMessageA(List(dialog), LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
        changed = true;
    }

    void PickString(HWND dialog) {
        const LRESULT selected = SendMessageA(List(dialog), LB_GETCURSEL, 0, 0);
        if (selected == LB_ERR) return;
        // An entry too long to read leaves picked empty, so the dialog stays open.
        picked = ListEntry(List(dialog), selected);
        if (picked) SendMessageA(dialog, WM_CLOSE, 0, 0);
    }

    void OnClose(HWND dialog) {
        // Example: a stored value cut at the read limit makes takenWhole false. Just looking and
        // closing then writes nothing. One delete, however, writes only what the list now holds.
        if (takenWhole || changed) StoreList(dialog);
        EndDialog(dialog, 0);
    }

    // The list's own order, which is alphabetical.
    static void StoreList(HWND dialog) {
        settings::SavedStrings library;
        const LRESULT count = EntryCount(dialog);
        for (LRESULT i = 0; i < count; ++i) {
            // Rows that ListEntry cannot read whole are left out of what is stored.
            if (const auto entry = ListEntry(List(dialog), i)) library.Keep(*entry);
        }
        const std::string bytes = library.Serialize();
        // The byte count is the serialized size; no NUL is added here.
        settings::WriteList(orvanta::g_settingsKey, settings::kSavedStringsValue, bytes.data(),
                            static_cast<uint32_t>(bytes.size()));
    }
};

}  // namespace

std::optional<std::string> RunFormatLibrary(HWND owner) {
    FormatLibrary state;
    // The end code is ignored; picked alone tells whether a string was chosen.
    dialog::RunModal("ADDFORMATLIST", owner, state);
    return state.picked;
}

}  // namespace dialogs
