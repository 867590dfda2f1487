// Owners for the handles the programs acquire and release within one
// operation: each frees its handle when it goes out of scope, so no path
// through the operation can forget it.
#pragma once

#include <windows.h>

#include <utility>

namespace win32 {

// A handle released by one function; null-safe and movable, not copyable.
template <typename Handle, typename Release>
class Owned {
  public:
    Owned() = default;
    explicit Owned(Handle handle) : handle_(handle) {}
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, Handle{})) {}
    Owned& operator=(Owned&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() {
        if (handle_) Release{}(handle_);
    }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }
    // The address for calls that return the handle through a pointer.
    Handle* out() { return &handle_; }

  private:
    Handle handle_{};
};

struct DeleteGdiObject {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
// DCs made by CreateDC or CreateCompatibleDC.
struct DeleteCreatedDc {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct CloseKernelHandle {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
struct CloseRegistryKey {
    void operator()(HKEY key) const { RegCloseKey(key); }
};

template <typename Object>
using GdiObject = Owned<Object, DeleteGdiObject>;
using CreatedDc = Owned<HDC, DeleteCreatedDc>;
using KernelHandle = Owned<HANDLE, CloseKernelHandle>;
using RegistryKey = Owned<HKEY, CloseRegistryKey>;

// The DC of a window, whole (caption and frame included) or its client area,
// given back to the window at the end.
class WindowDc {
  public:
    static WindowDc Whole(HWND window) { return WindowDc(window, GetWindowDC(window)); }
    static WindowDc Client(HWND window) { return WindowDc(window, GetDC(window)); }
    WindowDc(WindowDc&& other) noexcept
        : window_(other.window_), dc_(std::exchange(other.dc_, nullptr)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    WindowDc& operator=(WindowDc&&) = delete;
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

  private:
    WindowDc(HWND window, HDC dc) : window_(window), dc_(dc) {}
    HWND window_;
    HDC dc_;
};

// An object selected into a DC for one scope; the previous one comes back.
class Selection {
  public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() {
        if (previous_) SelectObject(dc_, previous_);
    }

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace win32
