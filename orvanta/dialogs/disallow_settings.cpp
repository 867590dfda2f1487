#include "dialogs/disallow_settings.h"

#include <cstring>

#include "caption/caption_painter.h"
#include "common/dialog_shape.h"
#include "program/dialog_look.h"
#include "program/program_state.h"
#include "resources/resource.h"
#include "common/win32_transparency.h"

namespace dialogs {
namespace {

constexpr int kNameCount = 4;
// What the settings store keeps of each name, its NUL included.
constexpr int kStoredNameSize = 128;

static_assert(sizeof orvanta::g_settings.AppName1 >= kStoredNameSize, "room for a stored name");

constexpr int kNameBoxes[kNameCount] = {IDC_DISALLOW_APP_NAME1, IDC_DISALLOW_APP_NAME2,
                                        IDC_DISALLOW_APP_NAME3, IDC_DISALLOW_APP_NAME4};
constexpr int kGetButtons[kNameCount] = {IDC_DISALLOW_GET_APP1, IDC_DISALLOW_GET_APP2,
                                         IDC_DISALLOW_GET_APP3, IDC_DISALLOW_GET_APP4};

char* NameField(int index) {
    auto& s = orvanta::g_settings;
    char* const fields[kNameCount] = {s.AppName1, s.AppName2, s.AppName3, s.AppName4};
    return fields[index];
}

int IndexOf(const int (&ids)[kNameCount], int id) {
    for (int i = 0; i < kNameCount; ++i) {
        if (ids[i] == id) return i;
    }
    return -1;
}

struct DisallowSettings {
    static constexpr int kEscapeButton = IDC_DISALLOW_CANCEL;
    transparency::DialogControls transparency{orvanta::TransparencyStore(),
                                              IDC_DISALLOW_TRANSLUCENT, IDC_DISALLOW_OPACITY};

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        if (transparency.Handle(dialog, message, wParam, lParam)) return dialog::kHandled;
        switch (message) {
            case WM_INITDIALOG:
                OnInitDialog(dialog);
                return dialog::kKeepFocus;
            case WM_COMMAND:
                if (const dialog::Command command = dialog::CommandOf(wParam);
                    command.code == BN_CLICKED) {
                    OnClick(dialog, command.id);
                }
                return dialog::kHandled;
            case WM_CLOSE:
                EndDialog(dialog, 0);
                return dialog::kHandled;
            default:
                return dialog::kNotHandled;
        }
    }

    // Unlike the other dialogs, this one shows the transparency it holds
    // without reading the stored pair first.
    // The user clicks another program's title bar while the dialog is open,
    // and must still reach "Get Application" afterwards: it stays on top.
    void OnInitDialog(HWND dialog) {
        transparency.Open(dialog, transparency::DialogControls::PairSource::InMemory);
        ShowStoredNames(dialog);
        SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetFocus(dialog);
    }

    // A box holds no more than is stored of it.
    static void ShowStoredNames(HWND dialog) {
        for (int i = 0; i < kNameCount; ++i) {
            SendDlgItemMessageA(dialog, kNameBoxes[i], EM_LIMITTEXT, kStoredNameSize - 1, 0);
            SetDlgItemTextA(dialog, kNameBoxes[i], NameField(i));
        }
    }

    void OnClick(HWND dialog, int id) {
        if (const int index = IndexOf(kGetButtons, id); index >= 0) {
            SetDlgItemTextA(dialog, kNameBoxes[index], caption::LastExaminedClassName());
        } else if (id == IDC_DISALLOW_SAVE) {
            SaveNames(dialog);
            SendMessageA(dialog, WM_CLOSE, 0, 0);
        } else if (id == IDC_DISALLOW_CANCEL) {
            SendMessageA(dialog, WM_CLOSE, 0, 0);
        }
    }

    // The names in memory change even when they cannot be stored, so the
    // clock follows them from its next tick. The whole field is stored, so
    // nothing of a longer earlier name may stay behind the new one's NUL.
    static void SaveNames(HWND dialog) {
        for (int i = 0; i < kNameCount; ++i) {
            char* field = NameField(i);
            std::memset(field, 0, kStoredNameSize);
            GetDlgItemTextA(dialog, kNameBoxes[i], field, kStoredNameSize);
        }
        settings::Write(orvanta::g_settingsKey, orvanta::g_settings, settings::kDisallow);
    }
};

}  // namespace

void RunDisallowSettings(HWND mainWindow) {
    DisallowSettings state;
    dialog::RunModal("DISALLOWORV", mainWindow, state);
}

}  // namespace dialogs
