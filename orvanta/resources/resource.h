// Orvanta's resource identifiers.
#pragma once

#define IDI_PROGRAM 500

// Menu bitmaps are numbered 1 to 15 as the menu definition names them.

// About box
#define IDC_ABOUT_CLOSE 9999

// Hotkey list
#define IDC_HOTKEYLIST_CLOSE 9999

#define IDW_ALERT_TONE 700
#define IDW_CAPTURE_CLICK 800
#define IDW_COPY_CHIME 900
