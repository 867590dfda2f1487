#include "alerts/video_player.h"

#include "program/on_demand_libraries.h"

namespace alerts {

constexpr DWORD kPauseAfterVideoMs = 1000;

// A file that does not open plays nothing: a failed open leaves no device to
// send the play command to.
void PlayVideo(HWND mainWindow, const char* path) {
    MCI_OPEN_PARMSA open = {};
    open.dwCallback = reinterpret_cast<DWORD_PTR>(mainWindow);
    open.lpstrDeviceType = "AVIVideo";
    open.lpstrElementName = path;
    if (ondemand::mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT,
                                  reinterpret_cast<DWORD_PTR>(&open)) != 0) {
        return;
    }
    MCI_PLAY_PARMS play = {};
    ondemand::mciSendCommandA(open.wDeviceID, MCI_PLAY, MCI_WAIT,
                              reinterpret_cast<DWORD_PTR>(&play));
    Sleep(kPauseAfterVideoMs);
    ondemand::mciSendCommandA(open.wDeviceID, MCI_CLOSE, 0, 0);
}

}  // namespace alerts
