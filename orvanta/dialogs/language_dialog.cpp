/*
 * Lets the user choose the language of the day and month names. The radio table maps each button
 * to a language id, and on open the stored Language checks its button. Set selects the checked
 * language in g_language, stores it, writes the general group, tells the main window and closes.
 * Cancel and the close box only close. The translucency controls see each message first.
 */
#include "dialogs/language_dialog.h"

#include <memory>
#include <optional>

#include "clocktext/languages.h"
#include "common/dialog_shape.h"
#include "program/command_ids.h"
#include "program/dialog_look.h"
#include "program/main_window_messages.h"
#include "program/program_state.h"
#include "program/radio_choice.h"
#include "resources/resource.h"
#include "settings/settings.h"

namespace dialogs {
namespace {

constexpr auto kLanguages = orvanta::RadioButtons<clocktext::LanguageId>({
    {IDC_LANGUAGE_DUTCH, clocktext::kDutch},
    {IDC_LANGUAGE_ENGLISH, clocktext::kEnglish},
    {IDC_LANGUAGE_FRENCH, clocktext::kFrench},
    {IDC_LANGUAGE_GERMAN, clocktext::kGerman},
    {IDC_LANGUAGE_GREEK, clocktext::kGreek},
    {IDC_LANGUAGE_ITALIAN, clocktext::kItalian},
    {IDC_LANGUAGE_NORWEGIAN, clocktext::kNorwegian},
    {IDC_LANGUAGE_SPANISH, clocktext::kSpanish},
    {IDC_LANGUAGE_SWEDISH, clocktext::kSwedish},
});

struct LanguageDialog {
    static constexpr int kEscapeButton = IDC_LANGUAGE_CANCEL;
    transparency::DialogControls transparency{orvanta::TransparencyStore(),
                                              IDC_LANGUAGE_TRANSLUCENT, IDC_LANGUAGE_OPACITY};

    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        // A message the translucency controls take goes no further, so the switch below never sees
        // it.
        if (transparency.Handle(dialog, message, wParam, lParam)) return dialog::kHandled;
        switch (message) {
            case WM_INITDIALOG:
                OnInitDialog(dialog);
                return dialog::kKeepFocus;
            case WM_COMMAND:
                OnCommand(dialog, dialog::CommandOf(wParam).id);
                return dialog::kHandled;
            case WM_CLOSE:
                orvanta::CloseModelessDialog(dialog, orvanta::kCmdLanguageSettings);
                return dialog::kHandled;
            default:
                return dialog::kNotHandled;
        }
    }

    // A stored language outside the table checks no button.
    void OnInitDialog(HWND dialog) {
        transparency.Open(dialog);
        // Language is cast as stored, with no range check.
        kLanguages.Show(dialog, static_cast<clocktext::LanguageId>(orvanta::g_settings.Language));
        SetFocus(dialog);
    }

    void OnCommand(HWND dialog, int id) {
        switch (id) {
            case IDC_LANGUAGE_SET:
                SetLanguage(dialog);
                // Set closes even when no button was checked, through the same WM_CLOSE path as
                // Cancel.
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
        if (const auto language = kLanguages.Selected(dialog)) {
            // g_language is switched before the message is posted, so the new names are already
            // selected when the main window acts on it.
            orvanta::g_language.Select(*language);
            orvanta::g_settings.Language = *language;
            // Posted, not sent, so the main window handles it only after this handler has returned
            // and the dialog has closed.
            PostMessageA(orvanta::g_mainWindow, orvanta::kLanguageChangedMessage, 0, 0);
        }
        settings::Write(orvanta::g_settingsKey, orvanta::g_settings, settings::kGeneral);
    }
};

}  // namespace

HWND OpenLanguageDialog(HWND mainWindow) {
    return dialog::OpenModeless("LANGUAGEDIALOG", mainWindow, std::make_unique<LanguageDialog>());
}

}  // namespace dialogs
