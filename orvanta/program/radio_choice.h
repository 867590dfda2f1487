// A setting shown as radio buttons with consecutive ids, the first standing
// for the setting's lowest value.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace orvanta {

struct RadioChoice {
    int firstId;
    int lastId;
    uint32_t firstValue;

    // Selects the value's button; a value without a button selects none.
    void Show(HWND dialog, uint32_t value) const {
        if (value < firstValue || value - firstValue > static_cast<uint32_t>(lastId - firstId)) {
            return;
        }
        CheckRadioButton(dialog, firstId, lastId, firstId + static_cast<int>(value - firstValue));
    }

    // The value of the selected button; nothing when none is selected.
    std::optional<uint32_t> Selected(HWND dialog) const {
        for (int id = firstId; id <= lastId; ++id) {
            if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
                return firstValue + static_cast<uint32_t>(id - firstId);
            }
        }
        return std::nullopt;
    }
};

}  // namespace orvanta
