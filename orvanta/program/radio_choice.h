// A setting shown as radio buttons whose ids step evenly, the first standing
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
    int idStep = 1;

    // Selects the value's button; a value without a button selects none.
    void Show(HWND dialog, uint32_t value) const {
        if (value < firstValue || value - firstValue > static_cast<uint32_t>(Buttons() - 1)) {
            return;
        }
        CheckRadioButton(dialog, firstId, lastId, IdOf(value));
    }

    // The value of the selected button; nothing when none is selected.
    std::optional<uint32_t> Selected(HWND dialog) const {
        for (int id = firstId; id <= lastId; id += idStep) {
            if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) return ValueOf(id);
        }
        return std::nullopt;
    }

    // The value a button stands for; nothing for an id that is not one of them.
    std::optional<uint32_t> ValueOf(int id) const {
        if (id < firstId || id > lastId || (id - firstId) % idStep != 0) return std::nullopt;
        return firstValue + static_cast<uint32_t>((id - firstId) / idStep);
    }

  private:
    int Buttons() const { return (lastId - firstId) / idStep + 1; }
    int IdOf(uint32_t value) const {
        return firstId + idStep * static_cast<int>(value - firstValue);
    }
};

}  // namespace orvanta
