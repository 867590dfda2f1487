/*
 * Builds and inspects pictures for the capture tests: a class of pure-red windows and their centre
 * on screen, a one-grey 24-bit bitmap file, and pixels sampled from an image file through GDI+'s
 * flat API. ReadPicture needs a GdiplusSession alive around it, because that object starts GDI+
 * and shuts it down.
 */
#include "picture_files.h"

#include <cstdio>

using namespace Gdiplus::DllExports;

namespace {

// ARGB keeps alpha in the top byte and red, green and blue in the three below it; each helper
// shifts its channel down and masks it to 0-255.
int Red(Gdiplus::ARGB pixel) {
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
    // Registering a class twice fails, so a class already in this module is kept and later calls
    // stop here.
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
    // The client rectangle starts at 0,0, so half its right and bottom is its centre: a 400 by 300
    // client gives 200,150 before the move to screen coordinates.
    POINT centre = {client.right / 2, client.bottom / 2};
    ClientToScreen(window, &centre);
    return centre;
}

void WriteBitmap(const std::string& path, int width, int height) {
    // Each row is padded to a multiple of four bytes: width 5 gives 15 pixel bytes, and (15+3)&~3
    // = 16.
    const int rowBytes = (width * 3 + 3) & ~3;
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = rowBytes * height;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::vector<char> pixels(info.biSizeImage, '\x60');
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(&file, sizeof file, 1, f);
    std::fwrite(&info, sizeof info, 1, f);
    std::fwrite(pixels.data(), 1, pixels.size(), f);
    std::fclose(f);
}

GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token_, &input, nullptr);
}

GdiplusSession::~GdiplusSession() {
    Gdiplus::GdiplusShutdown(token_);
}

std::optional<Picture> ReadPicture(const std::string& path, const std::vector<POINT>& at) {
    // Each char becomes one wchar_t, so only single-byte characters convert as written.
    const std::wstring widePath(path.begin(), path.end());
    Gdiplus::GpImage* image = nullptr;
    if (GdipLoadImageFromFile(widePath.c_str(), &image) != Gdiplus::Ok) return std::nullopt;
    Picture picture = {};
    GUID format;
    GdipGetImageRawFormat(image, &format);
    picture.isJpeg = IsEqualGUID(format, Gdiplus::ImageFormatJPEG) != FALSE;
    GdipGetImageWidth(image, &picture.width);
    GdipGetImageHeight(image, &picture.height);
    for (const POINT p : at) {
        Gdiplus::ARGB pixel = 0;
        // A failed read leaves the pixel at 0, and the list still holds one entry for each point,
        // in order.
        GdipBitmapGetPixel(static_cast<Gdiplus::GpBitmap*>(image), p.x, p.y, &pixel);
        picture.pixels.push_back(pixel);
    }
    GdipDisposeImage(image);
    return picture;
}

bool IsRed(Gdiplus::ARGB pixel) {
    return Red(pixel) > 200 && Green(pixel) < 60 && Blue(pixel) < 60;
}

bool IsBlack(Gdiplus::ARGB pixel) {
    return Red(pixel) < 24 && Green(pixel) < 24 && Blue(pixel) < 24;
}
