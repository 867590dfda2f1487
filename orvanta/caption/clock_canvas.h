// What drawing the clock on a caption needs that changes only with the
// system's look, made once and kept between ticks: the memory DC with the
// clock font and a bitmap of the clock's size, the extent of the clock text
// last measured, and the caption colours and metrics. Each part is refreshed
// by the event that can change it (see the main window's procedure).
#pragma once

#include <windows.h>

#include <string>

namespace caption {

struct CaptionLook {
    COLORREF background;  // COLOR_ACTIVECAPTION
    COLORREF text;        // COLOR_CAPTIONTEXT
    int buttonWidth;      // SM_CXSIZE
    int frameHeight;      // SM_CYFRAME
    int captionHeight;    // SM_CYCAPTION
};

// The colours as last refreshed and the metrics at the DPI of the window
// the clock is drawn on; read from the system the first time, and the
// metrics again for a window of another DPI.
const CaptionLook& CurrentCaptionLook(unsigned dots);
// On WM_SYSCOLORCHANGE.
void RefreshCaptionColors();
// On WM_SETTINGCHANGE and at the caption font refresh.
void RefreshCaptionMetrics();

// The memory DC with the clock font, at the DPI of the window the clock is
// drawn on, selected and a bitmap of the text's extent, which *size
// receives. The text is measured again only when it or the DPI differs from
// the last.
HDC ClockCanvas(HWND mainWindow, const std::u16string& clock, unsigned dots, SIZE* size);
// Lets go of the DC, font and bitmap, which the next drawing makes again:
// at the caption font refresh and on WM_DISPLAYCHANGE (a new colour depth).
void DropClockCanvas();

}  // namespace caption
