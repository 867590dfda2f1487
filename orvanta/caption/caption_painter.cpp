#include "caption/caption_painter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "caption/clock_canvas.h"
#include "caption/title_text.h"
#include "common/win32_dpi.h"
#include "program/application_window.h"
#include "program/program_state.h"
#include "common/win32_handles.h"

namespace caption {

namespace {

constexpr int kClassNameSize = 128;
char g_lastExaminedClassName[kClassNameSize];

// A hung window must not hold up the tick, and with it every other window.
constexpr UINT kTitleWriteTimeoutMs = 200;
// Large enough to compare any title we compose with the title as it stands.
constexpr int kCompareReadBuffer = 512;

constexpr COLORREF kDarkShadow = RGB(34, 34, 34);
constexpr COLORREF kLightShadow = RGB(176, 176, 176);
constexpr int kCaptionButtonsBeside = 3;
constexpr int kClockGap = 10;
constexpr UINT kTextOptions = ETO_OPAQUE | ETO_CLIPPED;

bool CanCarryClock(HWND window) {
    return orvanta::IsApplicationWindow(static_cast<uint32_t>(GetWindowLongA(window, GWL_EXSTYLE)),
                                        static_cast<uint32_t>(GetWindowLongA(window, GWL_STYLE)));
}

bool IsDisallowed(const char* className) {
    const auto& s = orvanta::g_settings;
    for (const char* name : {s.AppName1, s.AppName2, s.AppName3, s.AppName4}) {
        if (name[0] != '\0' && lstrcmpA(className, name) == 0) return true;
    }
    return false;
}

std::u16string ReadTitle(HWND window, int bufferUnits) {
    wchar_t buffer[kCompareReadBuffer];
    const int length = GetWindowTextW(window, buffer, bufferUnits);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), length > 0 ? length : 0);
}

// False when the window did not take the title in time.
bool WriteTitle(HWND window, const std::u16string& title) {
    DWORD_PTR result;
    return SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()),
                               SMTO_ABORTIFHUNG, kTitleWriteTimeoutMs, &result) != 0;
}

// The clock string is single-byte text in its language's code page.
std::u16string WideClockString() {
    wchar_t wide[clocktext::kClockStringSize];
    const int written =
        MultiByteToWideChar(orvanta::g_language.CodePage(), 0, orvanta::g_clockString, -1, wide,
                            clocktext::kClockStringSize);
    return std::u16string(reinterpret_cast<const char16_t*>(wide), written > 0 ? written - 1 : 0);
}

// What a read with a smaller buffer would have given: one read serves the
// steps that read the same title with different buffers.
std::u16string Truncated(const std::u16string& title, size_t bufferUnits) {
    return title.substr(0, bufferUnits - 1);
}

// The one window whose title carries the clock in glass mode: its stamp is
// removed as soon as another window takes the clock, so no title is left
// showing a time that no longer moves.
HWND g_stampedWindow;
// Windows that were busy or hung when their stamp was to go: the removal
// went unanswered, so it is tried again until they answer or are gone.
std::vector<HWND> g_stampsLeft;

void Forget(std::vector<HWND>& windows, HWND window) {
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

void StampClockIntoTitle(HWND window) {
    const std::u16string title = ReadTitle(window, kCompareReadBuffer);
    const std::u16string stamped =
        StampTitle(Truncated(title, kStampReadBuffer), WideClockString());
    // Rewriting an unchanged title would only make the window repaint its caption.
    if (stamped != title) WriteTitle(window, stamped);
    g_stampedWindow = window;
    Forget(g_stampsLeft, window);
}

// A window that has gone is skipped; one that changed its title meanwhile
// keeps whatever holds no marker. One that does not answer is kept to be
// tried again.
void RemoveStampFrom(HWND window) {
    if (!IsWindow(window)) return;
    const std::u16string title = ReadTitle(window, kUnstampReadBuffer);
    const auto unstamped = RemoveStamp(title);
    if (!unstamped || WriteTitle(window, *unstamped)) return;
    if (std::find(g_stampsLeft.begin(), g_stampsLeft.end(), window) == g_stampsLeft.end()) {
        g_stampsLeft.push_back(window);
    }
}

// One window a tick, so a few that do not answer cannot slow the clock much.
void RetryOneStampLeft() {
    if (g_stampsLeft.empty()) return;
    const HWND window = g_stampsLeft.front();
    g_stampsLeft.erase(g_stampsLeft.begin());
    RemoveStampFrom(window);
}

void ClearStamp() {
    const HWND window = g_stampedWindow;
    g_stampedWindow = nullptr;
    if (window) RemoveStampFrom(window);
}

// Removes a glass-mode stamp, then shortens a long title. The title is read
// again only when the first step rewrote it.
void TidyTitle(HWND window) {
    std::u16string title = ReadTitle(window, kShortenReadBuffer);
    if (auto unstamped = RemoveStamp(Truncated(title, kUnstampReadBuffer))) {
        WriteTitle(window, *unstamped);
        title = ReadTitle(window, kShortenReadBuffer);
    }
    if (auto shortened = ShortenLongTitle(title)) WriteTitle(window, *shortened);
}

bool ShadowColor(COLORREF* color) {
    switch (orvanta::g_settings.Shadval) {
        case settings::kDarkShadow:
            *color = kDarkShadow;
            return true;
        case settings::kLightShadow:
            *color = kLightShadow;
            return true;
        case settings::kNoShadow:
            return false;
        default:
            *color = orvanta::g_settings.TColor;
            return true;
    }
}

struct ClockPlace {
    int right;  // the clock ends here, left of the caption buttons
    int top;
};

ClockPlace PlaceOnCaption(HWND window, SIZE clock, const CaptionLook& look) {
    const auto& s = orvanta::g_settings;
    RECT client;
    GetClientRect(window, &client);
    const int right =
        client.right - (kCaptionButtonsBeside * look.buttonWidth + kClockGap) - s.XPlace;
    const int top = look.frameHeight + (look.captionHeight + 1 - clock.cy) / 2 - s.YPlace;
    return {right, top};
}

// The caption's colours as the system has them now are the clock's colours.
void TakeCaptionColors(const CaptionLook& look) {
    auto& s = orvanta::g_settings;
    s.BColor = look.background;
    s.TColor = look.text;
}

void DrawClockText(HDC dc, const std::u16string& clock) {
    const auto* text = reinterpret_cast<const wchar_t*>(clock.c_str());
    const int length = static_cast<int>(clock.size());
    SetBkMode(dc, TRANSPARENT);
    COLORREF shadow;
    if (ShadowColor(&shadow)) {
        SetTextColor(dc, shadow);
        ExtTextOutW(dc, 1, 1, kTextOptions, nullptr, text, length, nullptr);
        SetTextColor(dc, orvanta::g_settings.TColor);
    }
    ExtTextOutW(dc, 0, 0, kTextOptions, nullptr, text, length, nullptr);
}

// The clock is drawn into a bitmap over a background stretched from the
// caption column just right of it, then copied onto the window's caption.
void DrawClockBitmap(HWND mainWindow, HWND window) {
    const std::u16string clock = WideClockString();
    // The window's caption is drawn at its monitor's DPI.
    const unsigned dots = dpi::OfWindow(window);
    SIZE size;
    const HDC memory = ClockCanvas(mainWindow, clock, dots, &size);

    const CaptionLook& look = CurrentCaptionLook(dots);
    TakeCaptionColors(look);
    SetBkColor(memory, orvanta::g_settings.BColor);
    SetTextColor(memory, orvanta::g_settings.TColor);

    const ClockPlace place = PlaceOnCaption(window, size, look);
    const auto windowDc = win32::WindowDc::Whole(window);
    StretchBlt(memory, 0, 0, size.cx, size.cy, windowDc.get(), place.right, place.top, 1, size.cy,
               SRCCOPY);
    DrawClockText(memory, clock);
    BitBlt(windowDc.get(), place.right - size.cx, place.top, size.cx, size.cy, memory, 0, 0,
           SRCCOPY);
}

void DrawClockOnCaption(HWND mainWindow, HWND window) {
    TidyTitle(window);
    DrawClockBitmap(mainWindow, window);
}

// The foreground window when the clock may go on it, else nothing.
HWND ClockCarrier(HWND window) {
    if (!CanCarryClock(window)) return nullptr;
    ZeroMemory(g_lastExaminedClassName, sizeof g_lastExaminedClassName);
    GetClassNameA(window, g_lastExaminedClassName, kClassNameSize);
    return IsDisallowed(g_lastExaminedClassName) ? nullptr : window;
}

}  // namespace

const char* LastExaminedClassName() {
    return g_lastExaminedClassName;
}

void PaintCaption(HWND mainWindow) {
    RetryOneStampLeft();
    const HWND first = GetForegroundWindow();
    const HWND window = GetForegroundWindow();
    // While the foreground window is changing places, nothing changes.
    if (!window || first != window) return;
    const HWND carrier = ClockCarrier(window);
    const bool inTitle = orvanta::g_settings.VistaAero == settings::kClockInTitle;
    // A stamp stays only on the window stamped again this tick.
    if (g_stampedWindow != (inTitle ? carrier : nullptr)) ClearStamp();
    if (!carrier) return;
    if (inTitle) {
        StampClockIntoTitle(carrier);
    } else {
        DrawClockOnCaption(mainWindow, carrier);
    }
}

void RemoveStamps() {
    ClearStamp();
    std::vector<HWND> left;
    left.swap(g_stampsLeft);
    for (const HWND window : left) RemoveStampFrom(window);
}

}  // namespace caption
