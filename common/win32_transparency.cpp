/*
 * Shows the dialog transparency pair through layered-window attributes and keeps it in step with a
 * dialog's check box and vertical trackbar. SetLayeredWindowAttributes is looked up in User32 on
 * each call, so where it is absent the dialog stays opaque. Open sets both controls from the pair,
 * reading it from the store first unless the caller says it is in memory. Each click or scroll
 * then changes the pair the store points to, applies it and writes it back.
 */
#include "common/win32_transparency.h"

#include <commctrl.h>

#include "common/dialog_shape.h"

namespace transparency {
namespace {

using SetLayeredWindowAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

// Pixels of exactly this colour become holes while the dialog is translucent.
constexpr COLORREF kColourKey = RGB(1, 0, 0);

SetLayeredWindowAttributesFn FindSetLayeredWindowAttributes() {
    const HMODULE user32 = GetModuleHandleA("User32.dll");
    if (!user32) return nullptr;
    const FARPROC proc = GetProcAddress(user32, "SetLayeredWindowAttributes");
    return reinterpret_cast<SetLayeredWindowAttributesFn>(reinterpret_cast<void*>(proc));
}

// Keys and page clicks leave the new opacity in the trackbar's position, a
// drag carries it in the message; Home, End and the end of a drag keep it.
bool ScrollChangesTrack(int code) {
    return code == TB_LINEUP || code == TB_LINEDOWN || code == TB_PAGEUP || code == TB_PAGEDOWN ||
           code == TB_THUMBTRACK;
}

}  // namespace

bool MakeLayered(HWND window, COLORREF colourKey, BYTE alpha, DWORD flags) {
    const SetLayeredWindowAttributesFn setAttributes = FindSetLayeredWindowAttributes();
    if (!setAttributes) return false;
    // The style comes first, because the layered attributes act only on a window that already has
    // WS_EX_LAYERED.
    SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    return setAttributes(window, colourKey, alpha, flags) != FALSE;
}

void Apply(HWND window, const Pair& pair) {
    if (IsTranslucent(pair)) {
        MakeLayered(window, kColourKey, static_cast<BYTE>(ClampTrack(pair.Track)),
                    LWA_COLORKEY | LWA_ALPHA);
    } else {
        // Opaque still keeps WS_EX_LAYERED, drawn at alpha 255 with no colour key.
        MakeLayered(window, 0, 255, LWA_ALPHA);
    }
}

void OpenWithoutControls(HWND dialog, const PairStore& store) {
    ReadPair(store);
    Apply(dialog, *store.pair);
}

void DialogControls::Open(HWND dialog, PairSource source) {
    if (source == PairSource::Stored) ReadPair(store_);
    Apply(dialog, *store_.pair);
    const HWND trackbar = GetDlgItem(dialog, trackbarId_);
    SendMessageA(trackbar, TBM_SETRANGEMIN, FALSE, kMinTrack);
    SendMessageA(trackbar, TBM_SETRANGEMAX, FALSE, kMaxTrack);
    // The range is set first, without a redraw, so the position is not clamped to the old range;
    // this call redraws.
    SendMessageA(trackbar, TBM_SETPOS, TRUE, store_.pair->Track);
    CheckDlgButton(dialog, checkBoxId_, IsTranslucent(*store_.pair) ? BST_CHECKED : BST_UNCHECKED);
}

bool DialogControls::Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        const dialog::Command command = dialog::CommandOf(wParam);
        if (command.id != checkBoxId_ || command.code != BN_CLICKED) return false;
        OnCheckBoxClicked(dialog);
        return true;
    }
    if (message == WM_VSCROLL) {
        const HWND trackbar = GetDlgItem(dialog, trackbarId_);
        if (reinterpret_cast<HWND>(lParam) != trackbar) return false;
        OnTrackbarScroll(dialog, trackbar, wParam);
        return true;
    }
    return false;
}

void DialogControls::OnCheckBoxClicked(HWND dialog) {
    store_.pair->Trans = IsDlgButtonChecked(dialog, checkBoxId_) == BST_CHECKED ? 1 : 0;
    Apply(dialog, *store_.pair);
    WritePair(store_);
}

void DialogControls::OnTrackbarScroll(HWND dialog, HWND trackbar, WPARAM wParam) {
    const int code = LOWORD(wParam);
    if (ScrollChangesTrack(code)) {
        const uint32_t position =
            code == TB_THUMBTRACK ? HIWORD(wParam)
                                  : static_cast<uint32_t>(SendMessageA(trackbar, TBM_GETPOS, 0, 0));
        store_.pair->Track = ClampTrack(position);
        SendMessageA(trackbar, TBM_SETPOS, TRUE, store_.pair->Track);
    }
    // Home, End and the end of a drag still reapply and store the unchanged pair.
    Apply(dialog, *store_.pair);
    WritePair(store_);
}

}  // namespace transparency
