#include "dialogs/language_dialog.h"

#include <memory>
#include <optional>

#include "clocktext/languages.h"
#include "dialog_shape.h"
#include "program/command_ids.h"
#include "program/dialog_look.h"
#include "program/program_state.h"
#include "resources/resource.h"
#include "settings/settings.h"

namespace dialogs {
namespace {

struct LanguageButton {
    int id;
    clocktext::LanguageId language;
};

// In the order they stand in the dialog.
constexpr LanguageButton kLanguageButtons[] = {
    {IDC_LANGUAGE_DUTCH, clocktext::kDutch},         {IDC_LANGUAGE_ENGLISH, clocktext::kEnglish},
    {IDC_LANGUAGE_FRENCH, clocktext::kFrench},       {IDC_LANGUAGE_GERMAN, clocktext::kGerman},
    {IDC_LANGUAGE_GREEK, clocktext::kGreek},         {IDC_LANGUAGE_ITALIAN, clocktext::kItalian},
    {IDC_LANGUAGE_NORWEGIAN, clocktext::kNorwegian}, {IDC_LANGUAGE_SPANISH, clocktext::kSpanish},
    {IDC_LANGUAGE_SWEDISH, clocktext::kSwedish},
};

std::optional<clocktext::LanguageId> CheckedLanguage(HWND dialog) {
    for (const LanguageButton& button : kLanguageButtons) {
        if (IsDlgButtonChecked(dialog, button.id) == BST_CHECKED) return button.language;
    }
    return std::nullopt;
}

struct LanguageDialog {
    transparency::DialogControls transparency{orvanta::TransparencyStore(),
                                              IDC_LANGUAGE_TRANSLUCENT, IDC_LANGUAGE_OPACITY};

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_INITDIALOG:
                OnInitDialog(dialog);
                return FALSE;  // the focus is set
            case WM_COMMAND:
                OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
                return 0;
            case WM_VSCROLL:
                transparency.OnScroll(dialog, wParam, lParam);
                return 0;
            case WM_CLOSE:
                orvanta::CloseModelessDialog(dialog, orvanta::kCmdLanguageSettings);
                return 0;
            default:
                return 0;
        }
    }

    // A stored language outside the table checks no button.
    void OnInitDialog(HWND dialog) {
        orvanta::SetDialogIcon(dialog);
        transparency.Open(dialog);
        for (const LanguageButton& button : kLanguageButtons) {
            if (button.language == orvanta::g_settings.Language) {
                CheckDlgButton(dialog, button.id, BST_CHECKED);
            }
        }
        SetFocus(dialog);
    }

    void OnCommand(HWND dialog, WORD id, WORD code) {
        switch (id) {
            case IDC_LANGUAGE_TRANSLUCENT:
                if (code == BN_CLICKED) transparency.OnCheckBoxClicked(dialog);
                break;
            case IDC_LANGUAGE_SET:
                SetLanguage(dialog);
                SendMessageA(dialog, WM_CLOSE, 0, 0);
                break;
            case IDC_LANGUAGE_CANCEL:
                SendMessageA(dialog, WM_CLOSE, 0, 0);
                break;
            default:
                break;
        }
    }

    // Without a checked button nothing changes, but the general group is
    // stored all the same.
    static void SetLanguage(HWND dialog) {
        if (const auto language = CheckedLanguage(dialog)) {
            orvanta::g_language.Select(*language);
            orvanta::g_settings.Language = *language;
        }
        settings::Write(orvanta::g_settingsKey, orvanta::g_settings, settings::kGeneral);
    }
};

}  // namespace

HWND OpenLanguageDialog(HWND mainWindow) {
    return dialog::OpenModeless("LANGUAGEDIALOG", mainWindow, std::make_unique<LanguageDialog>());
}

}  // namespace dialogs
