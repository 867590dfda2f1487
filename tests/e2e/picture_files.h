// Pictures the tests write (an alert's bitmap) and read back as a picture
// viewer does (what a screen capture saved), and a window of a colour a
// test finds again in a capture.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <optional>
#include <string>
#include <vector>

constexpr wchar_t kRedWindowClass[] = L"RedTestWindow";

// The class of a window filled with pure red.
void RegisterRedClass();
// The centre of the window's client area, in screen coordinates.
POINT ClientCentre(HWND window);

// GDI+ from construction to destruction, for reading pictures.
class GdiplusSession {
  public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

  private:
    ULONG_PTR token_ = 0;
};

struct Picture {
    bool isJpeg;
    UINT width;
    UINT height;
    std::vector<Gdiplus::ARGB> pixels;  // at the points asked for, in their order
};

// A 24-bit bitmap file of that size, all one grey.
void WriteBitmap(const std::string& path, int width, int height);

// Decodes the file with GDI+; nothing where it is no picture.
std::optional<Picture> ReadPicture(const std::string& path, const std::vector<POINT>& at);

bool IsRed(Gdiplus::ARGB pixel);
// Black within what JPEG's compression leaves of it.
bool IsBlack(Gdiplus::ARGB pixel);
