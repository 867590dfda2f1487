// Shuts the computer down through the real Orvanta.exe, or tries to. Asking
// Windows to shut down ends every process of the Wine session, this program
// included; so it runs in a Wine prefix of its own, and the script around it
// (shutdown_in_own_prefix.sh) judges the outcome from what this program
// prints. The way is the argument:
//
//   message  the shutdown message, as the shutdown time sends it: the
//            session must end, this program included ("shutdown asked for");
//   button   "Shutdown my computer now!", which asks first; answered Yes:
//            the session must end ("shutdown asked for");
//   refused  the shutdown message while a window of this program answers
//            "not now" to the end of the session: it is asked, and it and
//            Orvanta run on ("the session survived");
//   fired    Orvanta started within the minute of an armed shutdown time
//            that already fired in that minute: no second shutdown ("the
//            session survived").
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "program/command_ids.h"
#include "program/main_window_messages.h"
#include "program_driver.h"
#include "resources/resource.h"

namespace {

// Far longer than a shutdown takes.
constexpr DWORD kSurviveMs = 20000;
constexpr DWORD kDialogTimeoutMs = 5000;
// Long enough for a shutdown asked for to have ended the session.
constexpr DWORD kWatchMs = 8000;

void Say(const char* line) {
    std::puts(line);
    std::fflush(stdout);
}

// Opens the dialog, presses the button and answers its question with Yes.
bool PressShutdownNow(const driver::Orvanta& orvanta) {
    PostMessageA(orvanta.MainWindow(), WM_COMMAND, orvanta::kCmdShutdownTime, 0);
    const HWND dialog =
        driver::WaitForProcessDialog(orvanta.Id(), L"System Shutdown Time", kDialogTimeoutMs);
    if (!dialog) return false;
    driver::PostClick(GetDlgItem(dialog, IDC_SHUTDOWN_NOW));
    const HWND question = driver::WaitForMessageBox(orvanta.Id(), dialog, kDialogTimeoutMs);
    if (!question || driver::MessageBoxText(question) != L"Shut Computer Down Now?") {
        Say("the button asked no question");
        return false;
    }
    Say("shutdown asked for with the dialog's button, after its question");
    driver::Answer(question, IDYES);
    return true;
}

// A window of a program with unsaved work: it says "not now" to the end of
// the session, and notes that it was asked.
bool g_asked = false;
LRESULT CALLBACK UnsavedWorkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_QUERYENDSESSION) {
        g_asked = true;
        return FALSE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND UnsavedWorkWindow() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = UnsavedWorkProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrvantaUnsavedWork";
    RegisterClassW(&wc);
    const HWND window =
        CreateWindowExW(0, wc.lpszClassName, L"Unsaved work", WS_OVERLAPPEDWINDOW, 100, 100, 400,
                        300, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    return window;
}

int Refused(const driver::Orvanta& orvanta) {
    const HWND unsaved = UnsavedWorkWindow();
    Say("shutdown message sent while a program has unsaved work");
    PostMessageA(orvanta.MainWindow(), orvanta::kShutdownMessage, 0, 0);
    driver::WaitUntil([] { return g_asked; }, kWatchMs);
    driver::PumpFor(kWatchMs);
    std::printf("the unsaved work was %sasked; its window %s; Orvanta %s\n", g_asked ? "" : "not ",
                IsWindow(unsaved) ? "is open" : "is gone",
                orvanta.HasExited() ? "ended" : "runs on");
    if (!g_asked || !IsWindow(unsaved) || orvanta.HasExited()) return 1;
    Say("the session survived");
    return 0;
}

// The minute text of now on the 24-hour clock, and the stamp the shutdown
// time leaves of that minute.
void ArmForThisMinuteAlreadyFired() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (now.wSecond > 45) {
        Sleep((61 - now.wSecond) * 1000);
        GetLocalTime(&now);
    }
    char time[8];
    char fired[24];
    std::snprintf(time, sizeof time, "%u:%02u", now.wHour, now.wMinute);
    std::snprintf(fired, sizeof fired, "%04u-%02u-%02u %u:%02u", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute);
    driver::SetDword("HFormat", 1);
    driver::SetDword("AmPmCase", 2);
    driver::SetDword("SDown", 1);
    driver::SetString("STime", time);
    driver::SetString("SFired", fired);
    std::printf("armed for %s, fired at %s\n", time, fired);
}

int Fired() {
    ArmForThisMinuteAlreadyFired();
    driver::Orvanta orvanta;
    if (!orvanta.MainWindow()) {
        Say("Orvanta did not start");
        return 1;
    }
    driver::PumpFor(kWatchMs);
    if (orvanta.HasExited()) {
        Say("Orvanta ended");
        return 1;
    }
    Say("the session survived");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string way = argc > 1 ? argv[1] : "message";
    driver::DeleteSettingsKey();
    if (way == "fired") return Fired();
    driver::Orvanta orvanta;
    if (!orvanta.MainWindow()) {
        Say("Orvanta did not start");
        return 1;
    }
    if (way == "refused") return Refused(orvanta);
    // A bystander window: the session ends as a whole, not only Orvanta.
    driver::TestWindow bystander(L"Bystander");
    bystander.BringToFront();
    if (way == "button") {
        if (!PressShutdownNow(orvanta)) return 1;
    } else {
        Say("shutdown asked for with the shutdown message");
        PostMessageA(orvanta.MainWindow(), orvanta::kShutdownMessage, 0, 0);
    }
    driver::PumpFor(kSurviveMs);
    std::printf("still running %lu ms after the shutdown was asked for; Orvanta %s\n", kSurviveMs,
                orvanta.HasExited() ? "ended" : "runs on");
    return 1;
}
