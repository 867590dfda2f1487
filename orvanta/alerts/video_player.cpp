#include "alerts/video_player.h"

#include <digitalv.h>

#include "common/win32_monitors.h"
#include "common/win32_window_look.h"
#include "program/on_demand_libraries.h"

namespace alerts {
namespace {

constexpr DWORD kPauseAfterVideoMs = 1000;

// The device opens its own window where the system puts new windows, with
// no icon and a light title bar.
void PlaceVideoWindow(MCIDEVICEID device) {
    MCI_STATUS_PARMS status = {};
    status.dwItem = MCI_DGV_STATUS_HWND;
    if (ondemand::mciSendCommandA(device, MCI_STATUS, MCI_STATUS_ITEM,
                                  reinterpret_cast<DWORD_PTR>(&status)) != 0) {
        return;
    }
    const HWND window = reinterpret_cast<HWND>(status.dwReturn);
    if (!window) return;
    placement::CentreOnWorkingMonitor(window);
    look::OpenWindow(window);
}

}  // namespace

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
    PlaceVideoWindow(open.wDeviceID);
    MCI_PLAY_PARMS play = {};
    ondemand::mciSendCommandA(open.wDeviceID, MCI_PLAY, MCI_WAIT,
                              reinterpret_cast<DWORD_PTR>(&play));
    Sleep(kPauseAfterVideoMs);
    ondemand::mciSendCommandA(open.wDeviceID, MCI_CLOSE, 0, 0);
}

}  // namespace alerts
