/*
 * Defers loading the libraries of rarely used system functions until their first call. Each
 * wrapper resolves its entry through Find once and keeps the pointer in a function-local static.
 * After that it forwards its arguments unchanged. A failed lookup is also kept, so a wrapper never
 * tries again later in the run. When no pointer was found, each wrapper returns the failure value
 * named in its own body, or does nothing for GdiplusShutdown. C++ initialises each such static
 * exactly once, even when several threads make the first call at the same time.
 */
#include "program/on_demand_libraries.h"

#include "common/system_libraries.h"

namespace ondemand {
namespace {

// The function's address, its library loaded from the system folder and
// never from the program's own; null when either cannot be found. The
// library stays loaded until the program ends. Each function looks itself up
// once, in a static, which is safe from any thread (the speaking clock plays
// sounds from its own).
template <typename Function>
Function* Find(const char* library, const char* name) {
    const HMODULE module = libraries::LoadSystemLibrary(library);
    if (!module) return nullptr;
    // The pointer type comes from decltype of the system's own declaration. Because of that, every
    // wrapper's arguments and result are checked against the real signature.
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Several wrappers name the same library, and each calls Find on its own. The lookup therefore
// happens once per wrapper, not once per library.
constexpr char kWinmm[] = "winmm.dll";
constexpr char kComdlg32[] = "comdlg32.dll";
constexpr char kGdiplus[] = "gdiplus.dll";

}  // namespace

BOOL PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags) {
    static auto* const found = Find<decltype(::PlaySoundA)>(kWinmm, "PlaySoundA");
    return found ? found(sound, module, flags) : FALSE;
}

MCIERROR mciSendCommandA(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR parameters) {
    static auto* const found = Find<decltype(::mciSendCommandA)>(kWinmm, "mciSendCommandA");
    // With no winmm entry to call, MCI commands report MCIERR_DRIVER instead of running.
    return found ? found(device, message, flags, parameters) : MCIERR_DRIVER;
}

BOOL GetOpenFileNameA(OPENFILENAMEA* chooser) {
    static auto* const found = Find<decltype(::GetOpenFileNameA)>(kComdlg32, "GetOpenFileNameA");
    return found ? found(chooser) : FALSE;
}

BOOL GetSaveFileNameA(OPENFILENAMEA* chooser) {
    static auto* const found = Find<decltype(::GetSaveFileNameA)>(kComdlg32, "GetSaveFileNameA");
    return found ? found(chooser) : FALSE;
}

BOOL ChooseColorA(CHOOSECOLORA* choice) {
    static auto* const found = Find<decltype(::ChooseColorA)>(kComdlg32, "ChooseColorA");
    return found ? found(choice) : FALSE;
}

DWORD CommDlgExtendedError() {
    static auto* const found =
        Find<decltype(::CommDlgExtendedError)>(kComdlg32, "CommDlgExtendedError");
    // When comdlg32 cannot be found, the chooser wrappers return FALSE and this returns 0. Zero is
    // also what the system function returns when there is no extended error to report.
    return found ? found() : 0;
}

Gdiplus::Status GdiplusStartup(ULONG_PTR* token, const Gdiplus::GdiplusStartupInput* input,
                               Gdiplus::GdiplusStartupOutput* output) {
    static auto* const found = Find<decltype(Gdiplus::GdiplusStartup)>(kGdiplus, "GdiplusStartup");
    // Without gdiplus.dll, startup reports GdiplusNotInitialized. Every Gdip wrapper below returns
    // that same status.
    return found ? found(token, input, output) : Gdiplus::GdiplusNotInitialized;
}

void GdiplusShutdown(ULONG_PTR token) {
    static auto* const found =
        Find<decltype(Gdiplus::GdiplusShutdown)>(kGdiplus, "GdiplusShutdown");
    // Nothing to shut down when the entry was never found.
    if (found) found(token);
}

// The count and byte size reported here are what a caller allocates before calling
// GdipGetImageEncoders with the same two numbers.
Gdiplus::GpStatus GdipGetImageEncodersSize(UINT* count, UINT* size) {
    static auto* const found = Find<decltype(Gdiplus::DllExports::GdipGetImageEncodersSize)>(
        kGdiplus, "GdipGetImageEncodersSize");
    return found ? found(count, size) : Gdiplus::GdiplusNotInitialized;
}

Gdiplus::GpStatus GdipGetImageEncoders(UINT count, UINT size, Gdiplus::ImageCodecInfo* encoders) {
    static auto* const found =
        Find<decltype(Gdiplus::DllExports::GdipGetImageEncoders)>(kGdiplus, "GdipGetImageEncoders");
    return found ? found(count, size, encoders) : Gdiplus::GdiplusNotInitialized;
}

Gdiplus::GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP bitmap, HPALETTE palette,
                                              Gdiplus::GpBitmap** image) {
    static auto* const found = Find<decltype(Gdiplus::DllExports::GdipCreateBitmapFromHBITMAP)>(
        kGdiplus, "GdipCreateBitmapFromHBITMAP");
    return found ? found(bitmap, palette, image) : Gdiplus::GdiplusNotInitialized;
}

Gdiplus::GpStatus GdipSaveImageToFile(Gdiplus::GpImage* image, const WCHAR* path,
                                      const CLSID* encoder,
                                      const Gdiplus::EncoderParameters* parameters) {
    static auto* const found =
        Find<decltype(Gdiplus::DllExports::GdipSaveImageToFile)>(kGdiplus, "GdipSaveImageToFile");
    return found ? found(image, path, encoder, parameters) : Gdiplus::GdiplusNotInitialized;
}

// Frees an image made by GdipCreateBitmapFromHBITMAP.
Gdiplus::GpStatus GdipDisposeImage(Gdiplus::GpImage* image) {
    static auto* const found =
        Find<decltype(Gdiplus::DllExports::GdipDisposeImage)>(kGdiplus, "GdipDisposeImage");
    return found ? found(image) : Gdiplus::GdiplusNotInitialized;
}

}  // namespace ondemand
