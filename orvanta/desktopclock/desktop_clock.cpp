#include "desktopclock/desktop_clock.h"

#include <memory>
#include <optional>

#include "desktopclock/desktop_clock_text.h"
#include "common/dialog_shape.h"
#include "common/dpi_scale.h"
#include "common/win32_dpi.h"
#include "program/program_state.h"
#include "common/win32_handles.h"
#include "common/win32_transparency.h"

namespace desktopclock {
namespace {

constexpr char kClockTemplate[] = "CLOCKDIALOG";
constexpr UINT_PTR kVisibilityTimer = 33;
constexpr UINT kVisibilityPeriodMs = 200;
// The band the letters are cut from, and DTCpos, in pixels at 96 DPI: the
// clock scales them, and the letters, to its monitor's DPI.
constexpr int kBandHeight = 250;
// The letters keep this far from both sides of the work area.
constexpr int kSideInset = 20;
constexpr BYTE kTranslucentAlpha = 150;
constexpr BYTE kOpaqueAlpha = 255;
// Black pixels are holes: the letters' colour is never black.
constexpr COLORREF kColourKey = RGB(0, 0, 0);
// The desktop's icon view.
constexpr char kIconViewClass[] = "SysListView32";
constexpr int kClassNameSize = 128;

// The clock renders its own text, so the title-bar clock's string (which the
// clipboard copy takes) and the minute change that the tick reports to the
// alerts are never touched by the five paints a second. The system figures
// are the program's, whose kept drive types a device change clears.
char g_clockString[clocktext::kClockStringSize];
clocktext::ClockTextEngine g_clockText(orvanta::g_settings, orvanta::g_language,
                                       orvanta::g_systemFigures, g_clockString);

HWND g_window;
bool g_optionsOpen;

RECT WorkArea() {
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// Across the whole work area's width, at the bottom of the window order.
// The clock never takes the keyboard from the window the user works in.
void PlaceAt(HWND window, int top, unsigned dots) {
    SetWindowPos(window, HWND_BOTTOM, 0, top, WorkArea().right, dpi::Scaled(kBandHeight, dots),
                 SWP_NOREDRAW | SWP_NOACTIVATE);
}

// At its stored height, which is given at 96 DPI.
void PlaceAtStoredHeight(HWND window, unsigned dots) {
    PlaceAt(window, dpi::Scaled(orvanta::g_settings.DTCpos, dots), dots);
}

// DrawTextA's alignment for DTPlace; nothing for a value without one.
std::optional<UINT> AlignmentOf(uint32_t place) {
    switch (place) {
        case 1:
            return DT_LEFT;
        case 2:
            return DT_CENTER;
        case 3:
            return DT_RIGHT;
        default:
            return std::nullopt;
    }
}

// The desktop shows at the centre when its icon view lies there, or one of
// the clock's own letters, which lies on the desktop.
bool DesktopAtScreenCentre(HWND clock) {
    POINT centre = {GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    const HWND there = WindowFromPoint(centre);
    if (there == clock) return true;
    char className[kClassNameSize] = {};
    GetClassNameA(there, className, sizeof className - 1);
    return lstrcmpiA(className, kIconViewClass) == 0;
}

// The text of this paint, rendered from the command string the text type
// chooses.
std::string_view BuildLetterText() {
    const settings::Settings& s = orvanta::g_settings;
    if (const char* command = CommandStringOf(s.DTCtype, s.Layout)) {
        g_clockText.BuildClockString(command);
    }
    return LetterText(g_clockString, sizeof g_clockString);
}

// The letters as a region: the path of the text drawn with a transparent
// background holds the glyph outlines only. With no text in the path the
// region is empty, so nothing of the band shows.
HRGN LetterRegion(HDC dc, std::string_view text, std::optional<UINT> alignment, RECT box) {
    const win32::Selection selected(dc, LetterFont());
    SetBkMode(dc, TRANSPARENT);
    BeginPath(dc);
    if (alignment) DrawTextA(dc, text.data(), static_cast<int>(text.size()), &box, *alignment);
    EndPath(dc);
    const HRGN letters = PathToRegion(dc);
    return letters ? letters : CreateRectRgn(0, 0, 0, 0);
}

struct DesktopClock {
    win32::GdiObject<HBRUSH> brush{CreateSolidBrush(orvanta::g_settings.DTColor)};
    bool placed = false;
    unsigned dots = dpi::kStandard;  // the DPI of the clock's monitor
    // The region in use and what it was made from: most paints draw the
    // same letters as the one before, and making them is the paint's work.
    win32::GdiObject<HRGN> letters;
    KeptLetterSource shapedFrom;

    INT_PTR Handle(HWND clock, UINT message, WPARAM wParam, LPARAM) {
        switch (message) {
            case WM_INITDIALOG:
                OnInitDialog(clock);
                return dialog::kKeepFocus;
            case WM_TIMER:
                OnTimer(clock);
                return dialog::kHandled;
            case WM_PAINT:
                OnPaint(clock);
                return dialog::kHandled;
            // Where a system draws a layered window whole, ignoring its
            // region (Wine does), the colour key still hides all but the
            // letters, which the paint fills in their colour.
            case WM_CTLCOLORDLG:
                return reinterpret_cast<INT_PTR>(GetStockObject(BLACK_BRUSH));
            // The system's move loop drags the clock as if by a caption.
            case WM_LBUTTONDOWN:
                SendMessageA(clock, WM_NCLBUTTONDOWN, HTCAPTION, 0);
                return dialog::kHandled;
            case WM_EXITSIZEMOVE:
                OnDropped(clock);
                return dialog::kHandled;
            // Moved to a monitor of another DPI, or the DPI changed: the
            // clock places itself by its own rule, not in the rectangle
            // offered, and its letters follow at the next paint.
            case WM_DPICHANGED:
                TakeDpi(LOWORD(wParam));
                if (placed) PlaceAtStoredHeight(clock, dots);
                InvalidateRect(clock, nullptr, TRUE);
                return dialog::kHandled;
            default:
                return dialog::kNotHandled;
        }
    }

    // It starts at the work area's bottom edge and moves to its stored
    // height at the first tick.
    void OnInitDialog(HWND clock) {
        const BYTE alpha = orvanta::g_settings.DTCtrans == 1 ? kTranslucentAlpha : kOpaqueAlpha;
        transparency::MakeLayered(clock, kColourKey, alpha, LWA_COLORKEY | LWA_ALPHA);
        TakeDpi(dpi::OfWindow(clock));
        PlaceAt(clock, WorkArea().bottom, dots);
        ShowWindow(clock, SW_SHOWNA);
        SetTimer(clock, kVisibilityTimer, kVisibilityPeriodMs, nullptr);
        placed = false;
    }

    void OnTimer(HWND clock) {
        if (!placed) {
            PlaceAtStoredHeight(clock, dots);
            placed = true;
        }
        if (DesktopAtScreenCentre(clock)) {
            ShowWindow(clock, SW_SHOWNA);
        } else if (!g_optionsOpen) {
            ShowWindow(clock, SW_HIDE);
        }
        InvalidateRect(clock, nullptr, TRUE);
    }

    void OnPaint(HWND clock) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(clock, &paint);
        RECT box;
        GetClientRect(clock, &box);
        box.left += kSideInset;
        box.right -= kSideInset;
        const std::string_view text = BuildLetterText();
        FitLetters(dc, text, box.right - box.left);
        const uint32_t place = orvanta::g_settings.DTPlace;
        const LetterSource source{text, LetterFontVersion(), place, box.right - box.left,
                                  box.bottom - box.top};
        if (shapedFrom.TakeIfChanged(source)) Reshape(clock, dc, text, AlignmentOf(place), box);
        FillRgn(dc, letters.get(), brush.get());
        EndPaint(clock, &paint);
    }

    // The window owns the region it takes, so it is given a copy of ours.
    void Reshape(HWND clock, HDC dc, std::string_view text, std::optional<UINT> alignment,
                 RECT box) {
        letters = win32::GdiObject<HRGN>(LetterRegion(dc, text, alignment, box));
        const HRGN copy = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(copy, letters.get(), nullptr, RGN_COPY);
        if (!SetWindowRgn(clock, copy, TRUE)) DeleteObject(copy);
    }

    void TakeDpi(unsigned newDots) {
        dots = newDots;
        SetLetterDpi(dots);
    }

    // Only the height of a drag stays; the stored height is where it ended,
    // given at 96 DPI.
    void OnDropped(HWND clock) {
        RECT where;
        GetWindowRect(clock, &where);
        orvanta::g_settings.DTCpos = static_cast<int32_t>(dpi::Unscaled(where.top, dots));
        PlaceAt(clock, where.top, dots);
        UpdateWindow(clock);
        settings::Write(orvanta::g_settingsKey, orvanta::g_settings, settings::kDesktopClock);
    }
};

}  // namespace

void ShowDesktopClock(HWND mainWindow) {
    g_window = dialog::OpenModeless(kClockTemplate, mainWindow, std::make_unique<DesktopClock>());
}

void RemoveDesktopClock() {
    if (!g_window) return;
    KillTimer(g_window, kVisibilityTimer);
    ShowWindow(g_window, SW_HIDE);
    DestroyWindow(g_window);  // the brush goes with the window's state
    g_window = nullptr;
}

void SetOptionsOpen(bool open) {
    g_optionsOpen = open;
}

}  // namespace desktopclock
