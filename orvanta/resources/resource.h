// Orvanta's resource identifiers.
#pragma once

#define IDI_PROGRAM 500

// Menu bitmaps are numbered 1 to 15 as the menu definition names them.

// Clock Rorudirid Settings: the radio buttons in the order of QCtype 1 to 8
#define IDC_RORUDIRID_CALENDAR 2201
#define IDC_RORUDIRID_ALERTS 2202
#define IDC_RORUDIRID_COLORS 2203
#define IDC_RORUDIRID_FORMAT 2204
#define IDC_RORUDIRID_HIDE_DESKTOP 2205
#define IDC_RORUDIRID_COPY_TIME 2206
#define IDC_RORUDIRID_SHUT_DOWN 2207
#define IDC_RORUDIRID_TEST_ALERT 2208
#define IDC_RORUDIRID_SET 2209
#define IDC_RORUDIRID_CANCEL 2210
#define IDC_RORUDIRID_TRANSLUCENT 2211
#define IDC_RORUDIRID_OPACITY 2212

// Speak Time: the radio buttons in the order of SpeakS 0 to 2
#define IDC_SPEAK_CLOSE 100
#define IDC_SPEAK_EACH_HOUR 101
#define IDC_SPEAK_EACH_HALF_HOUR 102
#define IDC_SPEAK_EACH_QUARTER_HOUR 103

// System Shutdown Time
#define IDC_SHUTDOWN_TIME 5000
#define IDC_SHUTDOWN_SET 5030
#define IDC_SHUTDOWN_CANCEL 5040
#define IDC_SHUTDOWN_NOW 5050
#define IDC_SHUTDOWN_TRANSLUCENT 5060
#define IDC_SHUTDOWN_OPACITY 5080

// About box
#define IDC_ABOUT_CLOSE 9999

// Hotkey list
#define IDC_HOTKEYLIST_CLOSE 9999

#define IDW_ALERT_TONE 700
#define IDW_CAPTURE_CLICK 800
#define IDW_COPY_CHIME 900
