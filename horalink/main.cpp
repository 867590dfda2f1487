// Horalink sets the PC clock from a time server. It runs only beside a
// running Orvanta, whose hidden main window it looks for by class name.
#include <windows.h>

#include <commctrl.h>

#include "common/shared_names.h"
#include "common/system_libraries.h"
#include "horalink/sync_dialog.h"
#include "horalink/logic/texts.h"

namespace {

constexpr DWORD kAllCommonControlClasses = 0xFFFF;

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    libraries::SearchOnlySystemFolder();
    // Decided once: the dialog and every message speak the same language.
    const horalink::Language language = horalink::LanguageOf(GetUserDefaultUILanguage());
    if (!FindWindowA(names::kOrvantaWindow, nullptr)) {
        // No owner and no caption: the system's default caption.
        MessageBoxW(nullptr, horalink::TextsIn(language).needsOrvanta, nullptr,
                    MB_ICONINFORMATION | MB_SYSTEMMODAL);
        return 0;
    }
    INITCOMMONCONTROLSEX classes = {sizeof classes, kAllCommonControlClasses};
    InitCommonControlsEx(&classes);
    return static_cast<int>(horalink::RunSyncDialog(language));
}
