// Drives the real programs the way Windows does, for end-to-end tests and
// benchmarks: the settings key both programs share, processes, their windows
// and texts read across processes, test windows, and waits that keep the
// caller's messages flowing.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "program/hotkey_keys.h"
#include "common/shared_names.h"

namespace driver {

// Full path of a program built beside the running test.
std::string BesideThisProgram(const char* fileName);
// Full path of a file in the temporary folder.
std::string TempPath(const char* fileName);
// The whole file as it stands, read while another program may still be
// writing it (a Wine trace); empty when it is not there.
std::string ReadWholeFile(const std::string& path);
// Text in the system's ANSI code page, such as the names both programs share.
std::wstring Widen(const std::string& text);
// The other way: Windows' texts read in the W form, in the ANSI code page.
std::string Narrow(const std::wstring& text);

// The settings key.
void DeleteSettingsKey();
void SetDword(const char* name, DWORD value);
void SetString(const char* name, const std::string& text);  // written with its NUL
void DeleteValue(const char* name);
// Only a REG_DWORD of four bytes counts.
std::optional<DWORD> GetDword(const char* name);

// Pumps this thread's messages until the condition holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs);
// A screen rectangle as 32-bit pixels (0x00RRGGBB), row by row from the top.
std::vector<DWORD> CaptureScreen(const RECT& r);

// The caption band of a window just left of its three caption buttons, as
// wide as asked: where the caption clock is drawn.
RECT CaptionClockBand(HWND window, int width);

// Pumps this thread's messages for a fixed time: for checking that
// something does not happen.
void PumpFor(DWORD durationMs);

// Window texts through WM_GETTEXT in its W form, which reaches another
// process's controls and keeps Chinese and Greek letters.
std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);
// Whether the window's thread answers a message within the time.
bool Responds(HWND window, DWORD timeoutMs);
// The window, once its thread answers a message. A window can be found as
// soon as it exists, while its WM_CREATE or WM_INITDIALOG still runs: a
// dialog still being filled in, Orvanta's main window not yet holding its
// hotkeys (a test probing one then could take it first).
HWND Settled(HWND window);

// The visible top-level windows of the process, topmost first, without
// Orvanta's desktop clock, which shows and hides by itself.
std::vector<HWND> ProcessWindows(DWORD processId);
// Orvanta's desktop clock, shown or hidden: a layered dialog window without
// a caption. Null when the process has none.
HWND DesktopClockWindow(DWORD processId);
bool IsDesktopClock(HWND window);
// The video alert's window while it shows: the video device's own, by the
// class Wine or Windows gives it; null when none shows.
HWND VideoAlertWindow();
// The visible dialog windows of the process (message boxes, common dialogs
// and the programs' own dialogs) with this caption; with any caption when null.
std::vector<HWND> ProcessDialogs(DWORD processId, const wchar_t* caption = nullptr);
// The first such dialog with this caption once one shows; null when none
// does within the time.
HWND WaitForProcessDialog(DWORD processId, const wchar_t* caption, DWORD timeoutMs);

// A visible message box of the process that shows this message; null when
// there is none.
HWND FindMessageBox(DWORD processId, const std::wstring& message);
// A message box of the process other than `except`, waited for until it
// shows its text. At the deadline, whatever other visible window the process
// has, so that a check for no box catches any window; null when there is none.
HWND WaitForMessageBox(DWORD processId, HWND except, DWORD timeoutMs);
// The box's message, the text of its text control.
std::wstring MessageBoxText(HWND box);
// Answers a message box or dialog with the button (IDOK, IDNO, ...); true
// once it has closed.
bool Answer(HWND box, int button);
bool AnswerOk(HWND box);

// A button click that returns at once, for buttons whose handler opens a
// modal message box.
void PostClick(HWND button);
// WM_HOTKEY for Shift+Ctrl+Alt (or other modifiers) with one of F6 to F12,
// with the id the program registered for that key.
void PostHotkey(HWND window, UINT key, UINT modifiers = orvanta::kHotkeyModifiers);
// Presses Shift+Ctrl+Alt with the key on the keyboard, as the user would.
void PressHotkey(WORD key);
// Presses the keys together on the keyboard, as the user would: each goes
// down in the order given and up in the reverse order (Alt, then a letter).
// Real input goes to the foreground window: bring the window there first.
void PressKeys(const std::vector<WORD>& keys);
// The mouse moved to a point of the screen, then each button event there
// (MOUSEEVENTF_LEFTDOWN, ...), in one batch of real input.
void MouseAt(POINT at, std::vector<DWORD> buttons = {});
// The middle of Orvanta's icon in Wine's taskbar, which draws the tray icons
// at its right end, one small icon with a two-pixel border each; Orvanta's
// is the only one.
POINT TrayIconPoint();
// A left click of the mouse at this point of the screen (Windows'
// coordinates, on any monitor), made by the X server (xdotool) as a mouse
// makes it; returns once it is made.
void ClickAt(POINT screen);
// Under Wine: runs the Unix program at this path (such as /usr/bin/xrandr)
// with these arguments, words without quotes, and waits until it has
// ended: its exit status, or nothing if it did not start or end in time.
std::optional<int> RunUnixProgram(const std::string& path, const std::string& arguments);
// Makes the window, of any process, the foreground window; false if it did
// not become it within the deadline.
bool BringToFront(HWND window);
// The window that has the keyboard focus in the window's thread, whatever
// process it belongs to; null when none has it.
HWND FocusIn(HWND window);
// Whether some program holds the key with Shift+Ctrl+Alt: a second
// registration of a taken combination fails.
bool HotkeyTaken(UINT key);

// The id of a running process of this program file (a name without folder);
// 0 when there is none.
DWORD FindProcess(const char* fileName);

// Wine's loader that runs the test, as CTest names it; empty outside Wine.
std::string WineLoader();

// Lines of Wine's debug channels, written to a file for the test to read.
struct WineTrace {
    std::string channels;  // as WINEDEBUG takes them, such as "-all,+msg"
    std::string file;
};

// Starts the program with those channels traced; false outside Wine or when
// it cannot be started. Its process is found by its name (FindProcess).
bool StartTraced(const std::string& program, const WineTrace& trace);

// A program under the test's control. Ending the object ends the program by
// force if it is still running.
class Program {
  public:
    // Starts the program at this path, with these command-line arguments.
    explicit Program(const std::string& path, const std::string& arguments = "");
    // Takes charge of a process already running, such as one that another
    // program started.
    explicit Program(DWORD processId);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return process_ != nullptr; }
    DWORD Id() const { return id_; }
    bool HasExited(DWORD waitMs = 0) const;
    DWORD ExitCode() const;
    // Pumps this thread's messages until the program ends: its exit code, or
    // nothing at the deadline.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs) const;
    HANDLE Process() const { return process_; }

  protected:
    Program() = default;
    void TakeCharge(DWORD processId);

  private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

// Starts Orvanta.exe and waits for its main window.
class Orvanta : public Program {
  public:
    Orvanta();
    // Started with Wine's debug channels traced: not started outside Wine.
    explicit Orvanta(const WineTrace& trace);
    HWND MainWindow() const { return FindWindowA(names::kOrvantaWindow, nullptr); }
    // Sends the exit command and waits for the process to end.
    bool Exit();
};

// A top-level window of the test, on the calling thread.
class TestWindow {
  public:
    explicit TestWindow(const std::wstring& title, DWORD style = WS_OVERLAPPEDWINDOW,
                        const wchar_t* className = L"OrvantaTestWindow");
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return window_; }
    // Shows the window and makes it the foreground window.
    void BringToFront();
    std::wstring Title() const;
    void SetTitle(const std::wstring& title);

  private:
    HWND window_ = nullptr;
};

// A top-level list view over the whole screen, standing for the desktop's
// icon view, which Wine's desktop lacks, in the desktop's colour: what lies
// at the centre of the screen where the desktop shows.
class IconView {
  public:
    IconView();
    ~IconView();
    IconView(const IconView&) = delete;
    IconView& operator=(const IconView&) = delete;

    HWND Handle() const { return window_; }
    // Below every window, the desktop clock included, as the real one lies.
    void SendToBottom() const;

  private:
    HWND window_;
};

}  // namespace driver
