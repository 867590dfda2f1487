#include "desktopclock/desktop_clock.h"

#include <cstring>
#include <memory>
#include <optional>

#include "desktopclock/clock_band.h"
#include "desktopclock/desktop_clock_text.h"
#include "common/dialog_shape.h"
#include "common/dpi_scale.h"
#include "common/win32_dpi.h"
#include "common/win32_monitors.h"
#include "program/program_state.h"
#include "common/win32_handles.h"
#include "common/win32_transparency.h"

namespace desktopclock {
namespace {

constexpr char kClockTemplate[] = "CLOCKDIALOG";
constexpr UINT_PTR kVisibilityTimer = 33;
constexpr UINT kVisibilityPeriodMs = 200;
// Sent by the main window when the monitors changed.
constexpr UINT kFollowDisplayMessage = WM_APP + 1;
// The band the letters are cut from, and DTCpos, in pixels at 96 DPI: the
// clock scales them, and the letters, to its monitor's DPI.
constexpr int kBandHeight = 250;
// The letters keep this far from both sides of the band.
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

// The monitor the clock was last dropped on; the primary while that one is
// absent, without forgetting it, so the clock goes back when it returns.
placement::Monitor StoredMonitor() {
    const char* name = orvanta::g_settings.DTCmon;
    const placement::Desk desk = placement::CurrentDesk();
    return *placement::MonitorNamed(desk, {name, strnlen(name, sizeof orvanta::g_settings.DTCmon)});
}

void KeepMonitorName(const std::string& name) {
    char(&kept)[sizeof orvanta::g_settings.DTCmon] = orvanta::g_settings.DTCmon;
    // A device name always fits; one that did not would name no monitor.
    if (name.size() >= sizeof kept) {
        kept[0] = '\0';
        return;
    }
    std::memcpy(kept, name.c_str(), name.size() + 1);
}

// Across its monitor, top pixels below the monitor's top, at the bottom of
// the window order. The clock never takes the keyboard from the window the
// user works in.
void PlaceAt(HWND window, const placement::Monitor& monitor, long top, unsigned dots) {
    const placement::Rect band = BandAt(monitor, top, dpi::Scaled(kBandHeight, dots));
    SetWindowPos(window, HWND_BOTTOM, band.left, band.top, band.Width(), band.Height(),
                 SWP_NOREDRAW | SWP_NOACTIVATE);
}

// At its stored height, which is given at 96 DPI.
void PlaceAtStoredHeight(HWND window, const placement::Monitor& monitor, unsigned dots) {
    PlaceAt(window, monitor, dpi::Scaled(orvanta::g_settings.DTCpos, dots), dots);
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

// The desktop shows at the monitor's centre when its icon view lies there,
// or one of the clock's own letters, which lies on the desktop.
bool DesktopAtCentre(HWND clock, const placement::Monitor& monitor) {
    const placement::Point centre = placement::Centre(monitor.monitor);
    const HWND there = WindowFromPoint({centre.x, centre.y});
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
    bool dragged = false;
    placement::Monitor monitor;      // the one the clock shows on
    unsigned dots = dpi::kStandard;  // that monitor's DPI
    // The region in use and what it was made from: most paints draw the
    // same letters as the one before, and making them is the paint's work.
    win32::GdiObject<HRGN> letters;
    KeptLetterSource shapedFrom;

    INT_PTR Handle(HWND clock, UINT message, WPARAM wParam, LPARAM lParam) {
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
            case WM_ENTERSIZEMOVE:
                dragged = true;
                return dialog::kHandled;
            case WM_EXITSIZEMOVE:
                dragged = false;
                OnDropped(clock);
                return dialog::kHandled;
            case kFollowDisplayMessage:
                FollowDisplayChange(clock);
                return dialog::kHandled;
            case WM_DPICHANGED:
                OnDpiChanged(clock, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
                return dialog::kHandled;
            default:
                return dialog::kNotHandled;
        }
    }

    // It starts at its monitor's work area's bottom edge and moves to its
    // stored height at the first tick.
    void OnInitDialog(HWND clock) {
        const BYTE alpha = orvanta::g_settings.DTCtrans == 1 ? kTranslucentAlpha : kOpaqueAlpha;
        transparency::MakeLayered(clock, kColourKey, alpha, LWA_COLORKEY | LWA_ALPHA);
        TakeDpi(dpi::OfWindow(clock));
        monitor = StoredMonitor();
        PlaceAt(clock, monitor, FirstTop(monitor), dots);
        ShowWindow(clock, SW_SHOWNA);
        SetTimer(clock, kVisibilityTimer, kVisibilityPeriodMs, nullptr);
        placed = false;
    }

    void OnTimer(HWND clock) {
        if (!placed) {
            PlaceAtStoredHeight(clock, monitor, dots);
            placed = true;
        }
        if (DesktopAtCentre(clock, monitor)) {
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

    // Dragged onto a monitor of another DPI, the clock takes the rectangle
    // offered, so the move loop keeps it under the mouse; otherwise (the DPI
    // changed, or a placement moved it) it places itself by its own rule.
    // Its letters follow at the next paint.
    void OnDpiChanged(HWND clock, unsigned newDots, const RECT& offered) {
        TakeDpi(newDots);
        if (dragged) {
            SetWindowPos(clock, nullptr, offered.left, offered.top, offered.right - offered.left,
                         offered.bottom - offered.top, SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (placed) {
            PlaceAtStoredHeight(clock, monitor, dots);
        }
        InvalidateRect(clock, nullptr, TRUE);
    }

    // The monitors changed: back on its own monitor where it is there again,
    // else on the primary.
    void FollowDisplayChange(HWND clock) {
        monitor = StoredMonitor();
        PlaceAtStoredHeight(clock, monitor, dots);
        placed = true;
        InvalidateRect(clock, nullptr, TRUE);
    }

    // What stays of a drag is the monitor holding the clock's centre and the
    // height on it, given at 96 DPI; the band spans that monitor again.
    void OnDropped(HWND clock) {
        RECT where;
        GetWindowRect(clock, &where);
        const Drop drop = DroppedAt(placement::CurrentDesk(), placement::FromRECT(where));
        KeepMonitorName(drop.monitor);
        orvanta::g_settings.DTCpos = static_cast<int32_t>(dpi::Unscaled(drop.top, dots));
        monitor = StoredMonitor();
        PlaceAt(clock, monitor, drop.top, dots);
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

void FollowDisplayChange() {
    if (g_window) SendMessageA(g_window, kFollowDisplayMessage, 0, 0);
}

void SetOptionsOpen(bool open) {
    g_optionsOpen = open;
}

}  // namespace desktopclock
