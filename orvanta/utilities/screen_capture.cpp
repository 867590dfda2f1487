#include "utilities/screen_capture.h"

// GDI+'s flat interface needs <windows.h> first.
#include <windows.h>
#include <gdiplus.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "common/win32_monitors.h"
#include "program/on_demand_libraries.h"
#include "program/program_state.h"
#include "resources/resource.h"
#include "utilities/program_sound.h"
#include "common/win32_handles.h"

namespace utilities {
namespace {

using namespace Gdiplus;

constexpr DWORD kWaitBeforeCaptureMs = 1000;
constexpr DWORD kFileNameSize = 140;
constexpr ULONG kJpegQuality = 90;
constexpr char kSaveTitle[] = "Save captured screen as";
constexpr char kFileTypes[] = "*.jpg\0*.jpg\0";
constexpr char kSaved[] = "Screen capture file successfully created!";
constexpr char kFailed[] = "An error occured saving screen to file.";

// The path chosen last, proposed by the next capture. Captures from the menu
// run on threads of their own, so each works on a copy and the copies pass
// in and out under the lock.
std::mutex g_fileNameLock;
char g_lastFileName[kFileNameSize] = "Captured.jpg";

// GDI+ is started and shut down by every capture. Two captures from the
// menu take turns at encoding, since GDI+ does not promise that a start-up
// and a shutdown may overlap.
std::mutex g_encodingLock;

// The whole virtual screen, every monitor where it lies, copied into a DIB
// section through the screen's own DC, whose coordinates are Windows' (a DC
// made for "DISPLAY" may start at the virtual screen's corner instead).
// What no monitor shows stays black. Displays of 256 colours or fewer are
// copied at 24 bits, which needs no colour table.
class ScreenPicture {
  public:
    ScreenPicture() : screen_(win32::WindowDc::Client(nullptr)) {
        if (screen_.get()) memory_ = win32::CreatedDc(CreateCompatibleDC(screen_.get()));
        if (memory_) Copy();
    }

    // Whether the picture was made; a desktop too large for one bitmap
    // gives none.
    bool Taken() const { return static_cast<bool>(bitmap_); }
    HBITMAP Bitmap() const { return bitmap_.get(); }

  private:
    void Copy() {
        const placement::Rect area = VirtualScreen();
        const int bits = GetDeviceCaps(screen_.get(), BITSPIXEL);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = area.Width();
        info.bmiHeader.biHeight = area.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = static_cast<WORD>(bits > 8 ? bits : 24);
        info.bmiHeader.biCompression = BI_RGB;
        void* pixels;
        bitmap_ = win32::GdiObject<HBITMAP>(
            CreateDIBSection(screen_.get(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
        if (!bitmap_) return;
        // Selected only for the copy: GDI+ wants a bitmap that no context holds.
        const win32::Selection selected(memory_.get(), bitmap_.get());
        PatBlt(memory_.get(), 0, 0, area.Width(), area.Height(), BLACKNESS);
        for (const placement::Monitor& m : placement::CurrentDesk()) {
            BitBlt(memory_.get(), m.monitor.left - area.left, m.monitor.top - area.top,
                   m.monitor.Width(), m.monitor.Height(), screen_.get(), m.monitor.left,
                   m.monitor.top, SRCCOPY | CAPTUREBLT);
        }
    }

    static placement::Rect VirtualScreen() {
        const long left = GetSystemMetrics(SM_XVIRTUALSCREEN);
        const long top = GetSystemMetrics(SM_YVIRTUALSCREEN);
        return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    }

    // Declared in the order they are made, so they go in reverse.
    win32::WindowDc screen_;
    win32::CreatedDc memory_;
    win32::GdiObject<HBITMAP> bitmap_;
};

// Shows the save dialog with the last chosen path; on Save, fileName holds
// the new path and becomes the one proposed next.
bool AskForFileName(HWND owner, char (&fileName)[kFileNameSize]) {
    {
        std::lock_guard<std::mutex> lock(g_fileNameLock);
        std::memcpy(fileName, g_lastFileName, kFileNameSize);
    }
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kFileTypes;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = fileName;
    dialog.nMaxFile = kFileNameSize;
    dialog.lpstrTitle = kSaveTitle;
    dialog.Flags = OFN_PATHMUSTEXIST;
    if (!ondemand::GetSaveFileNameA(&dialog)) return false;
    std::lock_guard<std::mutex> lock(g_fileNameLock);
    std::memcpy(g_lastFileName, fileName, kFileNameSize);
    return true;
}

// The first encoder GDI+ offers for the MIME type, in GDI+'s order.
bool FindEncoder(const wchar_t* mimeType, CLSID* encoder) {
    UINT count = 0;
    UINT size = 0;
    if (ondemand::GdipGetImageEncodersSize(&count, &size) != Ok || size == 0) return false;
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    if (ondemand::GdipGetImageEncoders(count, size, codecs) != Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (std::wcscmp(codecs[i].MimeType, mimeType) == 0) {
            *encoder = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

bool SaveWithGdiplus(HBITMAP bitmap, const wchar_t* path) {
    CLSID jpegEncoder;
    if (!FindEncoder(L"image/jpeg", &jpegEncoder)) return false;
    GpBitmap* image = nullptr;
    if (ondemand::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image) != Ok) return false;
    ULONG quality = kJpegQuality;
    EncoderParameters parameters = {};
    parameters.Count = 1;
    parameters.Parameter[0].Guid = EncoderQuality;
    parameters.Parameter[0].NumberOfValues = 1;
    parameters.Parameter[0].Type = EncoderParameterValueTypeLong;
    parameters.Parameter[0].Value = &quality;
    const GpStatus status = ondemand::GdipSaveImageToFile(image, path, &jpegEncoder, &parameters);
    ondemand::GdipDisposeImage(image);
    return status == Ok;
}

// The path comes from the system's ANSI code page; GDI+ takes UTF-16.
bool SaveAsJpeg(HBITMAP bitmap, const char* fileName) {
    wchar_t path[kFileNameSize];
    if (!MultiByteToWideChar(CP_ACP, 0, fileName, -1, path, kFileNameSize)) return false;
    std::lock_guard<std::mutex> lock(g_encodingLock);
    GdiplusStartupInput startup;
    ULONG_PTR token;
    if (ondemand::GdiplusStartup(&token, &startup, nullptr) != Ok) return false;
    const bool saved = SaveWithGdiplus(bitmap, path);
    ondemand::GdiplusShutdown(token);
    return saved;
}

void Tell(HWND owner, const char* text) {
    MessageBoxA(owner, text, orvanta::kMainWindowClass, MB_ICONINFORMATION | MB_SYSTEMMODAL);
}

// A cancelled dialog ends the capture without a word.
void CaptureScreen(HWND owner) {
    Sleep(kWaitBeforeCaptureMs);
    const ScreenPicture picture;
    if (!picture.Taken()) {
        Tell(owner, kFailed);
        return;
    }
    char fileName[kFileNameSize];
    if (!AskForFileName(owner, fileName)) return;
    Tell(owner, SaveAsJpeg(picture.Bitmap(), fileName) ? kSaved : kFailed);
}

DWORD WINAPI CaptureThread(void*) {
    CaptureScreen(nullptr);
    return 0;
}

}  // namespace

void CaptureScreenOnNewThread() {
    PlayProgramSound(IDW_CAPTURE_CLICK);
    // The thread runs on its own; its handle is not needed.
    const win32::KernelHandle thread(CreateThread(nullptr, 0, CaptureThread, nullptr, 0, nullptr));
}

void CaptureScreenOnThisThread(HWND owner) {
    PlayProgramSound(IDW_CAPTURE_CLICK);
    CaptureScreen(owner);
}

}  // namespace utilities
