/*
 * Helpers for the tests that check captured images: a window class painted solid red to capture, a
 * window's client centre in screen coordinates, and a reader that loads a picture file through the
 * flat GDI+ API and returns its format, size and the pixels at chosen points, judged red or black
 * with tolerances. A GdiplusSession must be alive around every ReadPicture call, because GDI+ is
 * started by its constructor and shut down by its destructor.
 */
#include "captured_picture.h"

using namespace Gdiplus::DllExports;

namespace {

int Red(Gdiplus::ARGB pixel) {
    // ARGB packs 0xAARRGGBB, so for 0xFFFF0000 the shift by 16 leaves 0xFFFF and the mask keeps
    // 255.
    return (pixel >> 16) & 0xFF;
}
int Green(Gdiplus::ARGB pixel) {
    return (pixel >> 8) & 0xFF;
}
int Blue(Gdiplus::ARGB pixel) {
    return pixel & 0xFF;
}

}  // namespace

void RegisterRedClass() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    // A class already registered in this module is left as it is, so each test may call this
    // again.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), kRedWindowClass, &wc)) return;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
    wc.lpszClassName = kRedWindowClass;
    RegisterClassExW(&wc);
}

POINT ClientCentre(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    POINT centre = {client.right / 2, client.bottom / 2};
    ClientToScreen(window, &centre);
    return centre;
}

GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token_, &input, nullptr);
}

GdiplusSession::~GdiplusSession() {
    Gdiplus::GdiplusShutdown(token_);
}

std::optional<Picture> ReadPicture(const std::string& path, const std::vector<POINT>& at) {
    // Each byte of the path becomes one wide character unchanged.
    const std::wstring widePath(path.begin(), path.end());
    Gdiplus::GpImage* image = nullptr;
    // An unreadable or missing file gives nothing.
    if (GdipLoadImageFromFile(widePath.c_str(), &image) != Gdiplus::Ok) return std::nullopt;
    Picture picture = {};
    GUID format;
    GdipGetImageRawFormat(image, &format);
    picture.isJpeg = IsEqualGUID(format, Gdiplus::ImageFormatJPEG) != FALSE;
    GdipGetImageWidth(image, &picture.width);
    GdipGetImageHeight(image, &picture.height);
    for (const POINT p : at) {
        Gdiplus::ARGB pixel = 0;
        GdipBitmapGetPixel(static_cast<Gdiplus::GpBitmap*>(image), p.x, p.y, &pixel);
        picture.pixels.push_back(pixel);
    }
    GdipDisposeImage(image);
    return picture;
}

bool IsRed(Gdiplus::ARGB pixel) {
    // The wide margins let a red that a lossy format shifted still count, such as 230, 20, 15.
    return Red(pixel) > 200 && Green(pixel) < 60 && Blue(pixel) < 60;
}

bool IsBlack(Gdiplus::ARGB pixel) {
    return Red(pixel) < 24 && Green(pixel) < 24 && Blue(pixel) < 24;
}
