#include "utilities/shutdown.h"

#include "common/win32_privilege.h"
#include "program/main_window_messages.h"
#include "program/program_state.h"

namespace utilities {
namespace {

constexpr UINT kShutdownFlags = EWX_SHUTDOWN | EWX_FORCEIFHUNG | EWX_POWEROFF;

}  // namespace

void AskToShutDownNow(HWND owner, HWND mainWindow) {
    if (MessageBoxA(owner, "Shut Computer Down Now?", orvanta::kMainWindowClass,
                    MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL) == IDYES) {
        SendMessageA(mainWindow, orvanta::kShutdownMessage, 0, 0);
    }
}

// Whether Windows agrees is not looked at: a refusal is the user's or a
// program's answer, and a failure leaves the PC as it was.
void AskWindowsToShutDown() {
    privilege::Enable(SE_SHUTDOWN_NAME);
    ExitWindowsEx(kShutdownFlags, 0);
}

}  // namespace utilities
