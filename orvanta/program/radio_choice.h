// A setting shown as radio buttons: a table of the buttons and the value
// each stands for.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>

namespace orvanta {

inline bool IsChecked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

template <typename T>
struct RadioButton {
    int id;
    T value;
};

template <typename T, size_t N>
struct RadioChoice {
    RadioButton<T> buttons[N];

    // Selects the value's button and clears the others; a value without a
    // button leaves them all clear. A cleared radio button loses its tab
    // stop (Tab enters a group at its checked button), so with none checked
    // the first keeps it, or Tab would never reach the group.
    void Show(HWND dialog, T value) const {
        bool shown = false;
        for (const RadioButton<T>& button : buttons) {
            const bool on = button.value == value;
            CheckDlgButton(dialog, button.id, on ? BST_CHECKED : BST_UNCHECKED);
            shown = shown || on;
        }
        if (!shown) {
            const HWND first = GetDlgItem(dialog, buttons[0].id);
            SetWindowLongW(first, GWL_STYLE, GetWindowLongW(first, GWL_STYLE) | WS_TABSTOP);
        }
    }

    // The value of the selected button; nothing when none is selected.
    std::optional<T> Selected(HWND dialog) const {
        for (const RadioButton<T>& button : buttons) {
            if (IsChecked(dialog, button.id)) return button.value;
        }
        return std::nullopt;
    }

    // The value a button stands for; nothing for an id that is not one of them.
    constexpr std::optional<T> ValueOf(int id) const {
        for (const RadioButton<T>& button : buttons) {
            if (button.id == id) return button.value;
        }
        return std::nullopt;
    }

    void Enable(HWND dialog, bool on) const {
        for (const RadioButton<T>& button : buttons) {
            EnableWindow(GetDlgItem(dialog, button.id), on);
        }
    }
};

// The table in the order the buttons stand in the dialog:
// constexpr auto kDrives = RadioButtons<uint32_t>({{IDC_DRIVE_C, 1}, {IDC_DRIVE_D, 2}});
template <typename T, size_t N>
constexpr RadioChoice<T, N> RadioButtons(const RadioButton<T> (&buttons)[N]) {
    RadioChoice<T, N> choice{};
    for (size_t i = 0; i < N; ++i) choice.buttons[i] = buttons[i];
    return choice;
}

}  // namespace orvanta
