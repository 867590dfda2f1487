// The dialog transparency setting on screen: applying the pair to a dialog,
// and the handlers of the "t" check box and the vertical opacity trackbar
// that dialogs with those controls call from their procedures.
#pragma once

#include <windows.h>

#include "common/transparency.h"

namespace transparency {

// Adds WS_EX_LAYERED and sets the layered attributes. False where the system
// has no layered windows (the window then stays as it was drawn).
bool MakeLayered(HWND window, COLORREF colourKey, BYTE alpha, DWORD flags);

// Translucent (colour key 0x000001, alpha Track) or opaque, as the pair says.
// Where the system has no layered windows the dialog stays opaque.
void Apply(HWND window, const Pair& pair);

// Dialogs without the controls: read the stored pair and apply it.
void OpenWithoutControls(HWND dialog, const PairStore& store);

// A dialog's "t" check box and its vertical trackbar, whose top end is the
// most transparent.
class DialogControls {
  public:
    DialogControls(const PairStore& store, int checkBoxId, int trackbarId)
        : store_(store), checkBoxId_(checkBoxId), trackbarId_(trackbarId) {}

    // Where the pair comes from when the dialog opens.
    enum class PairSource { Stored, InMemory };

    // WM_INITDIALOG: the pair (read first if it is the stored one) applied
    // and shown by both controls.
    void Open(HWND dialog, PairSource source = PairSource::Stored);

    // Takes the check box's BN_CLICKED and the trackbar's WM_VSCROLL and
    // says whether it took the message. Everything else, a WM_VSCROLL from
    // another control of the dialog included, is left to the dialog.
    bool Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    void OnCheckBoxClicked(HWND dialog);
    void OnTrackbarScroll(HWND dialog, HWND trackbar, WPARAM wParam);

    PairStore store_;
    int checkBoxId_;
    int trackbarId_;
};

}  // namespace transparency
