/*
 * Drives Windows programs, above all Orvanta under Wine, for end-to-end tests: it starts and ends
 * processes, finds their windows, dialogs and message boxes, sends keys, clicks and messages, and
 * reads and writes the settings key. WaitUntil is the core of every wait: it pumps this thread's
 * messages and polls a condition, so windows the test owns keep working while it waits. Program
 * owns one process handle and ends the process if it is still running when destroyed; Orvanta adds
 * waiting for its main window. StartShell runs /bin/sh through Wine, and both StartTraced and
 * RunUnixProgram build on it.
 */
#include "program_driver.h"

#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "program/command_ids.h"

namespace driver {
namespace {

using settings::kSettingsKeyPath;

// Bounds on waits for what must come: they cost nothing while it comes,
// and a busy machine can take many seconds to start a Wine program.
constexpr DWORD kStartTimeoutMs = 20000;
constexpr DWORD kExitTimeoutMs = 15000;
constexpr DWORD kCloseTimeoutMs = 15000;
constexpr DWORD kBringToFrontTimeoutMs = 5000;
// Bounds each SendMessageTimeout, so a program whose thread is stuck cannot stall the test.
constexpr UINT kSendTimeoutMs = 2000;
// How long RunUnixProgram waits for its status line before giving up.
constexpr DWORD kUnixProgramTimeoutMs = 15000;
// The message box's text control, on Windows as in Wine.
constexpr int kMessageBoxTextId = 0xFFFF;
// The system's class name for dialogs, which message boxes share.
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr char kXdotool[] = "/usr/bin/xdotool";

// Creates the key if it is missing, so a value can be stored straight after DeleteSettingsKey; the
// handle starts null and stays null if creation fails.
HKEY OpenSettingsForWrite() {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                    nullptr);
    return key;
}

// Handles every message already queued for this thread without blocking, including those for the
// test's own TestWindow and IconView.
void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A second TestWindow with the same class finds it registered and returns, since registering a
// class twice fails.
void RegisterTestClass(const wchar_t* className) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &wc)) return;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
}

// Carries the process to match, and the windows found, through EnumWindows' LPARAM.
struct WindowSearch {
    DWORD processId;
    std::vector<HWND> found;
};

bool OfProcess(HWND window, DWORD processId) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    return owner == processId;
}

// Returns TRUE to visit every top-level window; the desktop clock is left out, so dialog and
// message-box searches never pick it.
BOOL CALLBACK CollectVisibleWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    if (OfProcess(window, search->processId) && IsWindowVisible(window) &&
        !IsDesktopClock(window)) {
        search->found.push_back(window);
    }
    return TRUE;
}

// Returns FALSE at the first match, which ends the enumeration with exactly one window found.
BOOL CALLBACK FindDesktopClock(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    if (!OfProcess(window, search->processId) || !IsDesktopClock(window)) return TRUE;
    search->found.push_back(window);
    return FALSE;
}

// A top-level window's caption as the system keeps it: unlike WM_GETTEXT, this
// does not wait for a program whose thread is busy.
std::wstring Caption(HWND window) {
    // Captions longer than 255 characters are cut; a failed read gives an empty string.
    wchar_t caption[256] = {};
    const int length = GetWindowTextW(window, caption, 256);
    return std::wstring(caption, length > 0 ? length : 0);
}

// The environment block of the test with this variable set to this value.
std::vector<char> EnvironmentWith(const std::string& name, const std::string& value) {
    // Names compare case-insensitively, as Windows environment names do: every entry for the name
    // is dropped and one new entry appended. For example, "winedebug=+relay" is dropped when name
    // is WINEDEBUG.
    const std::string prefix = name + "=";
    std::vector<char> block;
    auto append = [&](const std::string& entry) {
        block.insert(block.end(), entry.begin(), entry.end());
        block.push_back('\0');
    };
    // The block is a run of NUL-ended strings closed by an empty one, hence the extra '\0' after
    // the last entry.
    char* const own = GetEnvironmentStringsA();
    for (const char* entry = own; *entry; entry += lstrlenA(entry) + 1) {
        if (_strnicmp(entry, prefix.c_str(), prefix.size()) != 0) append(entry);
    }
    FreeEnvironmentStringsA(own);
    append(prefix + value);
    block.push_back('\0');
    return block;
}

// A file the started program writes to and the test may read meanwhile.
HANDLE InheritableFile(const std::string& path) {
    // Inheritable, so the child receives the handle; shared for reading and deleting, so the test
    // can read and remove the file while the child writes. CREATE_ALWAYS empties any earlier
    // content.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Wine starts a Unix program as it starts a Windows one, but hands back no
// process to wait for, and passes it the handles given for its standard
// input and output (not error) only when they are files, not pipes: a
// shell, its output the file at this path, runs the script, quoted, with
// the arguments after it. With an environment block, in that environment.
bool StartShell(const std::string& scriptAndArguments, const std::string& outputPath,
                std::vector<char>* environment = nullptr) {
    const HANDLE output = InheritableFile(outputPath);
    if (output == INVALID_HANDLE_VALUE) return false;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    // Standard error joins the same file, so the shell's own messages land there too.
    startup.hStdError = output;
    // After -c the script is the first word, and the words after it become the script's $0, $1 and
    // so on.
    const std::string line = "/bin/sh -c " + scriptAndArguments;
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back('\0');
    PROCESS_INFORMATION info = {};
    // Wine's drive Z: is the Unix root.
    const BOOL started =
        CreateProcessA("Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, TRUE, 0,
                       environment ? environment->data() : nullptr, nullptr, &startup, &info);
    // The child holds its own inherited copy; closing ours leaves the file open only as long as
    // the child keeps it.
    CloseHandle(output);
    if (!started) return false;
    // With no process worth waiting on, both handles are dropped at once.
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}

}  // namespace

// Wine writes its debug channels to the Unix standard error, which a program
// started the Windows way shares with the test whatever its STARTUPINFO says:
// so a shell, its output the file, starts Wine's loader with its error
// joined to that output and WINEDEBUG set for it alone.
bool StartTraced(const std::string& program, const WineTrace& trace) {
    // Empty when ORVANTA_WINE_LOADER is unset, and then nothing is started.
    const std::string loader = WineLoader();
    if (loader.empty()) return false;
    std::vector<char> environment = EnvironmentWith("WINEDEBUG", trace.channels);
    // The script is exec "$0" "$1" 2>&1 with $0 the loader and $1 the program: exec makes the
    // shell become the loader, and the trace lands in trace.file.
    return StartShell(R"("exec \"$0\" \"$1\" 2>&1" ")" + loader + "\" \"" + program + "\"",
                      trace.file, &environment);
}

// SendInput's absolute coordinates span 0 to 65535 over the primary screen: on a 1024-pixel-wide
// screen x 512 gives 512*65535/1023 = 32799. The move comes first so each button event happens at
// the same point.
void MouseAt(POINT at, std::vector<DWORD> buttons) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    buttons.insert(buttons.begin(), MOUSEEVENTF_MOVE);
    std::vector<INPUT> inputs(buttons.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        inputs[i].type = INPUT_MOUSE;
        inputs[i].mi.dx = at.x * 65535 / (width - 1);
        inputs[i].mi.dy = at.y * 65535 / (height - 1);
        inputs[i].mi.dwFlags = buttons[i] | MOUSEEVENTF_ABSOLUTE;
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Aims halfway up the taskbar, half a cell in from its right edge, a cell being the small-icon
// width plus 4: with 16-pixel icons, 10 pixels in.
POINT TrayIconPoint() {
    RECT bar = {};
    GetWindowRect(FindWindowA("Shell_TrayWnd", nullptr), &bar);
    const int icon = GetSystemMetrics(SM_CXSMICON) + 4;
    return {bar.right - icon / 2, (bar.top + bar.bottom) / 2};
}

// With no slash or backslash in the path, find_last_of gives npos, npos + 1 is 0, and only
// fileName is left.
std::string BesideThisProgram(const char* fileName) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    folder.erase(folder.find_last_of("\\/") + 1);
    return folder + fileName;
}

// The call returns the size needed when the value does not fit, so a too-long value, like an unset
// one, gives an empty string.
std::string WineLoader() {
    char loader[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("ORVANTA_WINE_LOADER", loader, MAX_PATH);
    return length < MAX_PATH ? std::string(loader, length) : "";
}

// GetTempPathA ends its folder with a backslash, so the name can be appended as it is.
std::string TempPath(const char* fileName) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + fileName;
}

// Returns an empty string both for a missing file and for an empty one; the sharing flags let it
// read a file a child is still writing.
std::string ReadWholeFile(const std::string& path) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "";
    std::string text;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0)
        text.append(chunk, read);
    CloseHandle(file);
    return text;
}

// The first call measures and the second converts; empty text gives an empty result.
std::wstring Widen(const std::string& text) {
    const int length =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string Narrow(const std::wstring& text) {
    const int length = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string narrow(length, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                        length, nullptr, nullptr);
    return narrow;
}

// The band ends left of the three caption buttons plus a 10-pixel margin: with frame.left 100, a
// client width of 640 and 18-pixel buttons, right is 100 + 640 - 64 = 676. It spans one caption
// height, starting a frame's thickness below the window's top.
RECT CaptionClockBand(HWND window, int width) {
    RECT frame;
    GetWindowRect(window, &frame);
    RECT client;
    GetClientRect(window, &client);
    const int right = frame.left + client.right - (3 * GetSystemMetrics(SM_CXSIZE) + 10);
    const int top = frame.top + GetSystemMetrics(SM_CYFRAME);
    return {right - width, top, right, top + GetSystemMetrics(SM_CYCAPTION)};
}

// Removes the key with all its values and subkeys.
void DeleteSettingsKey() {
    RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKeyPath);
}

void SetDword(const char* name, DWORD value) {
    const HKEY key = OpenSettingsForWrite();
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

void SetString(const char* name, const std::string& text) {
    const HKEY key = OpenSettingsForWrite();
    // The size counts the terminating NUL, as REG_SZ data carries it.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

void DeleteValue(const char* name) {
    // Removes only the named value; the key stays.
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kSettingsKeyPath, name);
}

std::optional<DWORD> GetDword(const char* name) {
    DWORD value = 0;
    DWORD size = sizeof value;
    // Also refuses a REG_DWORD of another size.
    if (RegGetValueA(HKEY_CURRENT_USER, kSettingsKeyPath, name, RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

// Checks at least once even with a zero timeout. Between checks it sleeps up to 10 ms or until
// input arrives. The unsigned subtraction stays right when GetTickCount wraps.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        PumpMessages();
        if (condition()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// Pixels come back as 32-bit values, row by row from the top: the pixel at x, y is at y * width +
// x.
std::vector<DWORD> CaptureScreen(const RECT& r) {
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    // The bitmap is taken out of the memory DC before GetDIBits reads it.
    SelectObject(memory, old);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    GetDIBits(memory, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The condition is never true, so this pumps messages for the whole duration.
void PumpFor(DWORD durationMs) {
    WaitUntil([] { return false; }, durationMs);
}

// Returns an empty string when the window's thread hangs or misses the deadline; at most 511
// characters come back.
std::wstring WindowText(HWND window) {
    wchar_t text[512] = {};
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text),
                             SMTO_ABORTIFHUNG, kSendTimeoutMs, &copied)) {
        return L"";
    }
    return std::wstring(text, copied);
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, length);
}

// A WM_NULL round trip shows that the window's thread is handling messages again.
bool Responds(HWND window, DWORD timeoutMs) {
    DWORD_PTR result;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

// Waits up to the start timeout for the window to answer, whatever the outcome; a null window
// passes straight through.
HWND Settled(HWND window) {
    if (window) Responds(window, kStartTimeoutMs);
    return window;
}

std::vector<HWND> ProcessWindows(DWORD processId) {
    WindowSearch search{processId, {}};
    EnumWindows(&CollectVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Told apart by style alone: a dialog-class window with no caption that is layered.
bool IsDesktopClock(HWND window) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    return (style & WS_CAPTION) == 0 && (exStyle & WS_EX_LAYERED) != 0 &&
           ClassName(window) == kDialogClass;
}

// Tries the class names in order and returns the first visible window found.
HWND VideoAlertWindow() {
    for (const char* name : {"MCIAVI", "AVIWnd32"}) {
        const HWND window = FindWindowA(name, nullptr);
        if (window && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

HWND DesktopClockWindow(DWORD processId) {
    WindowSearch search{processId, {}};
    EnumWindows(&FindDesktopClock, reinterpret_cast<LPARAM>(&search));
    return search.found.empty() ? nullptr : search.found.front();
}

// A null caption matches every dialog; the caption is read without WM_GETTEXT, so a busy program
// cannot block the search.
std::vector<HWND> ProcessDialogs(DWORD processId, const wchar_t* caption) {
    std::vector<HWND> dialogs;
    for (HWND window : ProcessWindows(processId)) {
        if (ClassName(window) == kDialogClass && (!caption || Caption(window) == caption)) {
            dialogs.push_back(window);
        }
    }
    return dialogs;
}

// Returns the first matching dialog, or null when none shows before the deadline.
HWND WaitForProcessDialog(DWORD processId, const wchar_t* caption, DWORD timeoutMs) {
    HWND dialog = nullptr;
    WaitUntil(
        [&] {
            const std::vector<HWND> open = ProcessDialogs(processId, caption);
            dialog = open.empty() ? nullptr : open.front();
            return dialog != nullptr;
        },
        timeoutMs);
    return dialog;
}

// The text must match exactly.
HWND FindMessageBox(DWORD processId, const std::wstring& message) {
    for (HWND box : ProcessDialogs(processId)) {
        if (MessageBoxText(box) == message) return box;
    }
    return nullptr;
}

// Each round looks only at the first visible window, in enumeration order, that is not except, and
// takes it only when it is a dialog whose text control has text.
HWND WaitForMessageBox(DWORD processId, HWND except, DWORD timeoutMs) {
    HWND box = nullptr;
    WaitUntil(
        [&] {
            const std::vector<HWND> open = ProcessWindows(processId);
            const auto other = std::find_if(open.begin(), open.end(),
                                            [&](HWND window) { return window != except; });
            box = other == open.end() ? nullptr : *other;
            return box != nullptr && ClassName(box) == kDialogClass && !MessageBoxText(box).empty();
        },
        timeoutMs);
    return box;
}

// The text control's id in every message box.
std::wstring MessageBoxText(HWND box) {
    return WindowText(GetDlgItem(box, kMessageBoxTextId));
}

// Posted, not sent, so the test does not wait inside the box's modal loop; true once the box has
// been destroyed.
bool Answer(HWND box, int button) {
    PostMessageW(box, WM_COMMAND, button, 0);
    return WaitUntil([&] { return !IsWindow(box); }, kCloseTimeoutMs);
}

bool AnswerOk(HWND box) {
    return Answer(box, IDOK);
}

void PostClick(HWND button) {
    PostMessageW(button, BM_CLICK, 0, 0);
}

// Shift, Ctrl and Alt held around the key.
void PressHotkey(WORD key) {
    PressKeys({VK_SHIFT, VK_CONTROL, VK_MENU, key});
}

// All keys go down in order, then come up in reverse, in one SendInput so no other input lands
// between them: {VK_SHIFT, 'A'} gives Shift down, A down, A up, Shift up.
void PressKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    const auto press = [&inputs](WORD key, DWORD flags) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        in.ki.dwFlags = flags;
        inputs.push_back(in);
    };
    for (const WORD key : keys) press(key, 0);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) press(*key, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Wine takes the pointer's place from the X server: a click sent through
// SendInput lands where the X pointer last was, not always where SendInput
// moved it. The X server's own test input moves the pointer and clicks, on
// the test's display. X counts from the display's top-left corner, which
// is the virtual screen's: 0,0 in Windows' coordinates in the virtual
// desktop, which fills the display from there, but left of the primary
// where a monitor lies on its left.
void ClickAt(POINT screen) {
    // With a monitor at -1280 left of the primary, Windows x 10 becomes X x 1290.
    const int x = screen.x - GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int y = screen.y - GetSystemMetrics(SM_YVIRTUALSCREEN);
    // --sync makes xdotool wait for the pointer to arrive before clicking.
    RunUnixProgram(kXdotool,
                   "mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

// The program's own output goes to the standard error, the test's, so that
// the file holds the exit status alone, once the program has ended.
std::optional<int> RunUnixProgram(const std::string& path, const std::string& arguments) {
    const std::string statusPath = TempPath("orvanta_unix_program_status.txt");
    // The script is "$0" "$@" >&2; echo $?, with $0 the program and the arguments split into words
    // by the shell; only the exit status reaches the file.
    if (!StartShell(R"(""$0" "$@" >&2; echo $?" )" + path + " " + arguments, statusPath)) {
        return std::nullopt;
    }
    std::string status;
    const bool ended = WaitUntil(
        [&] {
            status = ReadWholeFile(statusPath);
            // The trailing newline shows that echo has finished writing the status.
            return !status.empty() && status.back() == '\n';
        },
        kUnixProgramTimeoutMs);
    DeleteFileA(statusPath.c_str());
    if (!ended) return std::nullopt;
    // The status is parsed as a decimal number.
    return std::atoi(status.c_str());
}

// Asks for the foreground again on every round until the window holds it or the bound passes.
bool BringToFront(HWND window) {
    return WaitUntil(
        [window] {
            if (GetForegroundWindow() == window) return true;
            SetForegroundWindow(window);
            return false;
        },
        kBringToFrontTimeoutMs);
}

// Null when the thread's state can't be read; otherwise the focus of the window's GUI thread,
// which may be a child of another window.
HWND FocusIn(HWND window) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

// A registration that fails means some other registration holds the key with those modifiers; a
// successful probe is released at once.
bool HotkeyTaken(UINT key) {
    constexpr int kProbeId = 1;
    if (!RegisterHotKey(nullptr, kProbeId, orvanta::kHotkeyModifiers, key)) return true;
    UnregisterHotKey(nullptr, kProbeId);
    return false;
}

// Ids follow the key's distance from F6: VK_F8 gives kFirstHotkeyId + 2. lParam carries the
// modifiers in its low word and the key in its high word, as a real WM_HOTKEY does.
void PostHotkey(HWND window, UINT key, UINT modifiers) {
    const int id = orvanta::kFirstHotkeyId + static_cast<int>(key - VK_F6);
    PostMessageW(window, WM_HOTKEY, id, MAKELPARAM(modifiers, key));
}

// Returns the first process whose file name matches case-insensitively, or 0 when none does or the
// snapshot fails.
DWORD FindProcess(const char* fileName) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    DWORD found = 0;
    for (BOOL more = Process32First(snapshot, &entry); more && !found;
         more = Process32Next(snapshot, &entry)) {
        if (lstrcmpiA(entry.szExeFile, fileName) == 0) found = entry.th32ProcessID;
    }
    CloseHandle(snapshot);
    return found;
}

// The path is quoted only when arguments follow; handles are not inherited. When the start fails
// the object holds no process.
Program::Program(const std::string& path, const std::string& arguments) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    const std::string line = arguments.empty() ? path : "\"" + path + "\" " + arguments;
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back('\0');
    if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info)) {
        return;
    }
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    id_ = info.dwProcessId;
}

Program::Program(DWORD processId) {
    TakeCharge(processId);
}

// Asks only for the rights to wait on, end and query the process; id_ becomes 0 when it can't be
// opened.
void Program::TakeCharge(DWORD processId) {
    process_ =
        OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, processId);
    id_ = process_ ? processId : 0;
}

// A process still running is ended with code 1 and awaited, so it does not outlive its test.
Program::~Program() {
    if (!process_) return;
    if (!HasExited()) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, kExitTimeoutMs);
    }
    CloseHandle(process_);
}

// False when no process is held.
bool Program::HasExited(DWORD waitMs) const {
    return process_ && WaitForSingleObject(process_, waitMs) == WAIT_OBJECT_0;
}

// STILL_ACTIVE while the process runs or when the query fails.
DWORD Program::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    return code;
}

// Pumps messages while waiting; nullopt on timeout.
std::optional<DWORD> Program::WaitForExit(DWORD timeoutMs) const {
    if (!WaitUntil([this] { return HasExited(); }, timeoutMs)) return std::nullopt;
    return ExitCode();
}

Orvanta::Orvanta() : Program(BesideThisProgram("Orvanta.exe")) {
    HWND window = nullptr;
    // Stops waiting early when the process ends before showing a window.
    WaitUntil([&] { return (window = MainWindow()) != nullptr || HasExited(); }, kStartTimeoutMs);
    Settled(window);
}

// The loader's own process becomes Orvanta's, which the test finds by its window.
Orvanta::Orvanta(const WineTrace& trace) {
    if (!StartTraced(BesideThisProgram("Orvanta.exe"), trace)) return;
    HWND window = nullptr;
    // No process is waited on here, so only the window or the deadline ends the wait.
    WaitUntil([&] { return (window = MainWindow()) != nullptr; }, kStartTimeoutMs);
    Settled(window);
    DWORD processId = 0;
    if (window && GetWindowThreadProcessId(window, &processId)) TakeCharge(processId);
}

bool Orvanta::Exit() {
    const HWND window = MainWindow();
    if (!window) return false;
    // Asks Orvanta to exit through its own menu command; true once its process has ended within
    // the exit bound.
    PostMessageA(window, WM_COMMAND, orvanta::kCmdExit, 0);
    return WaitForExit(kExitTimeoutMs).has_value();
}

TestWindow::TestWindow(const std::wstring& title, DWORD style, const wchar_t* className) {
    RegisterTestClass(className);
    // A fixed 640 by 400 window at 100, 100, with the caller's style.
    window_ = CreateWindowExW(0, className, title.c_str(), style, 100, 100, 640, 400, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
}

TestWindow::~TestWindow() {
    if (window_) DestroyWindow(window_);
    // Lets the messages of the destruction be handled before the test moves on.
    PumpMessages();
}

// Under Wine on a busy machine another window was seen in front seconds
// after the call (the icon view, shown without activation): the call is
// made again until the window is in front.
void TestWindow::BringToFront() {
    ShowWindow(window_, SW_SHOW);
    driver::BringToFront(window_);
}

std::wstring TestWindow::Title() const {
    wchar_t buffer[1024];
    const int length = GetWindowTextW(window_, buffer, 1024);
    return std::wstring(buffer, length > 0 ? length : 0);
}

void TestWindow::SetTitle(const std::wstring& title) {
    SetWindowTextW(window_, title.c_str());
}

IconView::IconView() {
    // Registers the list-view class before the window is created.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    // Like the desktop it stands for, it never takes the foreground from a
    // test's window: under Wine on a busy machine it was seen in front,
    // although shown without activation.
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, WC_LISTVIEWW, L"", WS_POPUP, 0,
                              0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Painted in the desktop's colour, to stand for the desktop.
    SendMessageW(window_, LVM_SETBKCOLOR, 0, GetSysColor(COLOR_DESKTOP));
    ShowWindow(window_, SW_SHOWNA);
}

IconView::~IconView() {
    DestroyWindow(window_);
    PumpMessages();
}

void IconView::SendToBottom() const {
    // Moves to the bottom of the z-order without moving, sizing or activating it.
    SetWindowPos(window_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace driver
