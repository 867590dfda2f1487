#include "caption/clock_canvas.h"

#include "caption/caption_font.h"
#include "common/win32_dpi.h"
#include "common/win32_handles.h"

namespace caption {
namespace {

struct Canvas {
    win32::CreatedDc dc;
    win32::GdiObject<HFONT> font;
    win32::GdiObject<HBITMAP> bitmap;
    // The DC's own objects, selected back before ours are deleted.
    HGDIOBJ ownFont = nullptr;
    HGDIOBJ ownBitmap = nullptr;
    std::u16string measured;
    SIZE size = {};
    unsigned dots = 0;  // the DPI of the font
};

Canvas g_canvas;
CaptionLook g_look;
bool g_lookRead = false;
unsigned g_lookDots = 0;  // the DPI of the metrics

void ReadCaptionColors() {
    g_look.background = GetSysColor(COLOR_ACTIVECAPTION);
    g_look.text = GetSysColor(COLOR_CAPTIONTEXT);
}

void ReadCaptionMetrics(unsigned dots) {
    g_look.buttonWidth = dpi::SystemMetric(SM_CXSIZE, dots);
    g_look.frameHeight = dpi::SystemMetric(SM_CYFRAME, dots);
    g_look.captionHeight = dpi::SystemMetric(SM_CYCAPTION, dots);
    g_lookDots = dots;
}

// The system gives the caption font at its own DPI; a window of another
// draws its caption in that font scaled.
void MakeDcWithFont(HWND mainWindow, unsigned dots) {
    const auto mainDc = win32::WindowDc::Whole(mainWindow);
    g_canvas.dc = win32::CreatedDc(CreateCompatibleDC(mainDc.get()));
    LOGFONTA font = g_captionClockFont;
    font.lfHeight =
        MulDiv(font.lfHeight, static_cast<int>(dots), static_cast<int>(dpi::OfSystem()));
    g_canvas.font = win32::GdiObject<HFONT>(CreateFontIndirectA(&font));
    g_canvas.ownFont = SelectObject(g_canvas.dc.get(), g_canvas.font.get());
    g_canvas.dots = dots;
}

// The replaced bitmap is deleted once it is no longer selected.
void MakeBitmap(HWND mainWindow, SIZE size) {
    const auto mainDc = win32::WindowDc::Whole(mainWindow);
    win32::GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(mainDc.get(), size.cx, size.cy));
    const HGDIOBJ previous = SelectObject(g_canvas.dc.get(), bitmap.get());
    if (!g_canvas.bitmap) g_canvas.ownBitmap = previous;
    g_canvas.bitmap = std::move(bitmap);
}

SIZE TextSize(HDC dc, const std::u16string& text) {
    SIZE size = {};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.c_str()),
                          static_cast<int>(text.size()), &size);
    return size;
}

}  // namespace

const CaptionLook& CurrentCaptionLook(unsigned dots) {
    if (!g_lookRead) {
        ReadCaptionColors();
        g_lookRead = true;
    }
    if (dots != g_lookDots) ReadCaptionMetrics(dots);
    return g_look;
}

void RefreshCaptionColors() {
    ReadCaptionColors();
}

void RefreshCaptionMetrics() {
    // Read again, at whatever DPI, when next asked for.
    g_lookDots = 0;
}

HDC ClockCanvas(HWND mainWindow, const std::u16string& clock, unsigned dots, SIZE* size) {
    if (g_canvas.dc && g_canvas.dots != dots) DropClockCanvas();
    if (!g_canvas.dc) MakeDcWithFont(mainWindow, dots);
    if (!g_canvas.bitmap || clock != g_canvas.measured) {
        const SIZE measured = TextSize(g_canvas.dc.get(), clock);
        if (!g_canvas.bitmap || measured.cx != g_canvas.size.cx ||
            measured.cy != g_canvas.size.cy) {
            MakeBitmap(mainWindow, measured);
        }
        g_canvas.measured = clock;
        g_canvas.size = measured;
    }
    *size = g_canvas.size;
    return g_canvas.dc.get();
}

void DropClockCanvas() {
    if (g_canvas.dc) {
        if (g_canvas.ownBitmap) SelectObject(g_canvas.dc.get(), g_canvas.ownBitmap);
        if (g_canvas.ownFont) SelectObject(g_canvas.dc.get(), g_canvas.ownFont);
    }
    g_canvas = Canvas();
}

}  // namespace caption
