// One shape for every dialog of both programs. A dialog's state is one object
// reached through DWLP_USER; its procedure only hands each message to the
// state's Handle(dialog, message, wParam, lParam), whose switch calls small
// named handlers and returns what a dialog procedure returns:
//
// - kHandled for a message the state has dealt with, so the dialog manager
//   adds nothing; a WM_CLOSE handler that ends the dialog returns it too,
//   or the manager would turn the close into an IDCANCEL command as well.
// - kNotHandled for every message the state leaves to the dialog manager
//   (the default case of every switch).
// - WM_INITDIALOG: kKeepFocus leaves the focus where the handler put it (or
//   to the dialog's activation); kHandled would move it to the first control.
// - Messages whose result is a value (a WM_CTLCOLOR* brush, WM_SETCURSOR's
//   TRUE with DWLP_MSGRESULT) return that value.
//
// WM_COMMAND is read with CommandOf.
//
// The shape also gives every dialog with a title bar the program's icon at
// its DPI and a title bar that follows the user's light or dark apps, as it
// opens and while it is open; a state sees those messages all the same.
//
// Escape reaches a dialog as the dialog manager's IDCANCEL command. A state
// says once how Escape leaves it, with `static constexpr int kEscapeButton`:
// the id of its Cancel button, which Escape then clicks, or kCloseBox where
// it has no Cancel, and Escape does what its close box does. A state without
// kEscapeButton (the desktop cover, which Escape must not remove) gets the
// IDCANCEL command itself.
//
// A modal dialog's state lives on the caller's stack. A modeless dialog owns
// its state from WM_INITDIALOG on and deletes it when the window is gone, so
// a modeless dialog ends by destroying its window, never by hiding it.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "common/win32_window_look.h"

namespace dialog {

constexpr INT_PTR kHandled = TRUE;
constexpr INT_PTR kNotHandled = FALSE;
constexpr INT_PTR kKeepFocus = FALSE;
// kEscapeButton of a dialog without a Cancel button: no control has this id.
constexpr int kCloseBox = -1;

// A WM_COMMAND's wParam: the control or menu id and the notification code.
struct Command {
    int id;
    int code;
};

inline Command CommandOf(WPARAM wParam) {
    return {LOWORD(wParam), HIWORD(wParam)};
}

template <typename State>
State* StateOf(HWND dialog) {
    return reinterpret_cast<State*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

namespace detail {

template <typename State, typename = void>
struct LeavesOnEscape : std::false_type {};
template <typename State>
struct LeavesOnEscape<State, std::void_t<decltype(State::kEscapeButton)>> : std::true_type {};

// The Cancel button's click arrives as the button's own would; the close box
// as WM_CLOSE, which every state with kCloseBox handles (the dialog manager
// would turn an unhandled one back into IDCANCEL).
inline void LeaveOnEscape(HWND dialog, int escapeButton) {
    if (escapeButton == kCloseBox) {
        SendMessageW(dialog, WM_CLOSE, 0, 0);
        return;
    }
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(escapeButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, escapeButton)));
}

template <typename State>
INT_PTR Dispatch(State& state, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        look::OpenWindow(dialog);
    } else {
        look::FollowChange(dialog, message, wParam, lParam);
    }
    if constexpr (LeavesOnEscape<State>::value) {
        if (message == WM_COMMAND && CommandOf(wParam).id == IDCANCEL) {
            LeaveOnEscape(dialog, State::kEscapeButton);
            return kHandled;
        }
    }
    return state.Handle(dialog, message, wParam, lParam);
}

// Messages that arrive before WM_INITDIALOG (WM_SETFONT) find no state and
// go to the dialog manager.
template <typename State>
INT_PTR CALLBACK BorrowingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    State* state = StateOf<State>(dialog);
    return state ? Dispatch(*state, dialog, message, wParam, lParam) : kNotHandled;
}

// lParam of WM_INITDIALOG is the opener's unique_ptr: the dialog takes the
// state out of it, so the opener still frees it if the dialog never started.
template <typename State>
INT_PTR CALLBACK OwningProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* opener = reinterpret_cast<std::unique_ptr<State>*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(opener->release()));
    }
    State* state = StateOf<State>(dialog);
    if (!state) return kNotHandled;
    const INT_PTR result = Dispatch(*state, dialog, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(dialog, DWLP_USER, 0);
        delete state;
    }
    return result;
}

inline HINSTANCE ThisModule() {
    return GetModuleHandleW(nullptr);
}

}  // namespace detail

// Runs a modal dialog from the template and returns what EndDialog was given
// (-1 if it could not be created).
template <typename State>
INT_PTR RunModal(const char* templateName, HWND owner, State& state) {
    return DialogBoxParamA(detail::ThisModule(), templateName, owner, detail::BorrowingProc<State>,
                           reinterpret_cast<LPARAM>(&state));
}

// The same from the template's version in one language (a LANGID), where a
// program carries a template in several; -1 when there is none in it.
template <typename State>
INT_PTR RunModal(const wchar_t* templateName, WORD language, HWND owner, State& state) {
    const HMODULE module = detail::ThisModule();
    const HRSRC found = FindResourceExW(module, reinterpret_cast<const wchar_t*>(RT_DIALOG),
                                        templateName, language);
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* shape = loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
    if (!shape) return -1;
    return DialogBoxIndirectParamW(module, shape, owner, detail::BorrowingProc<State>,
                                   reinterpret_cast<LPARAM>(&state));
}

// Creates a modeless dialog from the template; returns nullptr if it could
// not be created.
template <typename State>
HWND OpenModeless(const char* templateName, HWND owner, std::unique_ptr<State> state) {
    return CreateDialogParamA(detail::ThisModule(), templateName, owner, detail::OwningProc<State>,
                              reinterpret_cast<LPARAM>(&state));
}

}  // namespace dialog
