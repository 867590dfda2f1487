// The system functions of features that are rarely used (sounds, video, the
// file and colour choosers, JPEG encoding). Their libraries are loaded on the first
// call rather than at start, which keeps them out of the start-up time and
// the working set of a program that mostly draws a clock; mingw-w64 has no
// delay-loaded imports. Each function takes and returns what the system's
// function of the same name does, and fails as it would when its library or
// entry cannot be found.
#pragma once

#include <windows.h>
#include <commdlg.h>
#include <gdiplus.h>
#include <mmsystem.h>

namespace ondemand {

BOOL PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags);
MCIERROR mciSendCommandA(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR parameters);

BOOL GetOpenFileNameA(OPENFILENAMEA* chooser);
BOOL GetSaveFileNameA(OPENFILENAMEA* chooser);
BOOL ChooseColorA(CHOOSECOLORA* choice);
DWORD CommDlgExtendedError();

Gdiplus::Status GdiplusStartup(ULONG_PTR* token, const Gdiplus::GdiplusStartupInput* input,
                               Gdiplus::GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);
Gdiplus::GpStatus GdipGetImageEncodersSize(UINT* count, UINT* size);
Gdiplus::GpStatus GdipGetImageEncoders(UINT count, UINT size, Gdiplus::ImageCodecInfo* encoders);
Gdiplus::GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP bitmap, HPALETTE palette,
                                              Gdiplus::GpBitmap** image);
Gdiplus::GpStatus GdipSaveImageToFile(Gdiplus::GpImage* image, const WCHAR* path,
                                      const CLSID* encoder,
                                      const Gdiplus::EncoderParameters* parameters);
Gdiplus::GpStatus GdipDisposeImage(Gdiplus::GpImage* image);

}  // namespace ondemand
