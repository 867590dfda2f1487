// What each step of one tick costs, each timed in a loop of its own: the
// figures, the foreground tests, the title read and write, the caption
// metrics and font, and the bitmap drawing. The window worked on belongs to a
// second process (this program started again with "target"), as the
// foreground window does for Orvanta.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "clocktext/clock_text.h"
#include "clocktext/win32_system_figures.h"

namespace {

// Window class that the target process registers and StartTarget looks for with FindWindowA, so
// both processes of this program must use the same name.
constexpr char kTargetClass[] = "OrvantaStepsTarget";
constexpr int kBatch = 10;
// Each step runs batches of kBatch calls until this much wall time has passed, so a step costing 2
// us gets about 25,000 batches and a slow one at least one.
constexpr double kSpanSeconds = 0.5;

// One timed step: the label printed in the table and the action that makes one call of it.
struct Step {
    const char* name;
    std::function<void()> run;
};

// The class uses DefWindowProcA, so the window only does default handling; it serves both as the
// shown target in the child process and as the never-shown popup standing for Orvanta's own
// window.
HWND CreatePlainWindow(const char* className, DWORD style) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowExA(0, className, "Steps target", style, 100, 100, 640, 400, nullptr,
                           nullptr, wc.hInstance, nullptr);
}

// The other process: a window in front that answers its messages.
int RunTarget() {
    // Shown and brought to the front so StartTarget can see it as the foreground window.
    const HWND window = CreatePlainWindow(kTargetClass, WS_OVERLAPPEDWINDOW);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    // Nothing here posts WM_QUIT, so this loop keeps answering messages such as WM_SETTEXT until
    // main ends the process with TerminateProcess.
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
    return 0;
}

// A FILETIME counts 100 ns units, so 15,625,000 units gives 1.5625 seconds.
double Seconds(const FILETIME& t) {
    ULARGE_INTEGER v;
    v.LowPart = t.dwLowDateTime;
    v.HighPart = t.dwHighDateTime;
    return v.QuadPart / 1e7;
}

// Kernel plus user time of the calling thread only; waits in the other process or the Wine server
// do not add to it.
double ThreadCpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    return Seconds(kernel) + Seconds(user);
}

// The frequency is queried on every call and divided out, giving seconds since some fixed point;
// only differences are used.
double WallSeconds() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / frequency.QuadPart;
}

// Both figures are in microseconds per call.
struct Cost {
    double bestWallUs, cpuUs;
};

// Repeated in small batches for a fixed span, long enough for the coarse
// thread clock. The best batch's wall time per call is the step's own cost,
// waits for the other process and the Wine server included, with as little
// as possible of a busy machine's interruptions; the processor time is this
// thread's only, averaged over the span.
Cost CostPerCall(const std::function<void()>& run) {
    run();  // the first call may load or cache something
    long calls = 0;
    // Starts far above any real batch average, so the first batch always replaces it.
    double best = 1e9;
    const double spanStart = WallSeconds();
    const double cpuStart = ThreadCpuSeconds();
    do {
        const double batchStart = WallSeconds();
        for (int i = 0; i < kBatch; ++i) run();
        // Average per call within this batch; the minimum over all batches is kept.
        best = std::min(best, (WallSeconds() - batchStart) / kBatch);
        calls += kBatch;
    } while (WallSeconds() - spanStart < kSpanSeconds);
    // The warm-up call ran before cpuStart and is not in calls; for example 1,000 us of CPU over
    // 5,000 calls gives 0.2 us.
    return {best * 1e6, (ThreadCpuSeconds() - cpuStart) / calls * 1e6};
}

// Starts this same executable with the argument "target", then waits for its window both to exist
// and to be in front, since several steps measure the foreground window of another process;
// returns nullptr on failure or timeout.
HWND StartTarget(PROCESS_INFORMATION* info) {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    // The path is quoted so a path containing spaces stays one argument.
    std::string line = std::string("\"") + path + "\" target";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // CreateProcessA may write into the command line, so it is given the string's own writable
    // buffer.
    if (!CreateProcessA(path, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        info)) {
        return nullptr;
    }
    // 500 polls 10 ms apart allow about five seconds.
    for (int i = 0; i < 500; ++i) {
        const HWND window = FindWindowA(kTargetClass, nullptr);
        if (window && GetForegroundWindow() == window) return window;
        Sleep(10);
    }
    return nullptr;
}

// All objects are set up once before timing, because the steps' lambdas share them by reference;
// each step's cost is then printed in list order, and the GDI objects are freed only after every
// step has run.
void TimeSteps(HWND mainWindow, HWND target) {
    settings::Settings settings = settings::DefaultSettings();
    clocktext::CurrentLanguage language;
    clocktext::Win32SystemFigures figures;
    char clockString[clocktext::kClockStringSize];
    clocktext::ClockTextEngine engine(settings, language, figures, clockString);
    // Built once here so clockString holds text before it is converted and measured.
    engine.BuildClockString(settings.Layout);
    wchar_t wide[clocktext::kClockStringSize];
    // A source length of -1 makes the returned count include the terminating null, so 1 is taken
    // off for the character count.
    const int length = MultiByteToWideChar(CP_ACP, 0, clockString, -1, wide, 256) - 1;
    // Two titles are alternated so that each timed write changes the text.
    wchar_t titles[2][128] = {L"Steps target     ~ one", L"Steps target     ~ two"};
    int titleTurn = 0;

    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = 340;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0);
    // The clock is drawn in the system caption font.
    const HFONT font = CreateFontIndirectA(&metrics.lfCaptionFont);
    const HDC mainDc = GetWindowDC(mainWindow);
    const HDC memory = CreateCompatibleDC(mainDc);
    SelectObject(memory, font);
    SIZE size;
    GetTextExtentPoint32W(memory, wide, length, &size);
    // The bitmap has the measured size of the clock text; the drawing steps reuse it and the
    // memory DC.
    const HBITMAP bitmap = CreateCompatibleBitmap(mainDc, size.cx, size.cy);
    SelectObject(memory, bitmap);
    // DC of the other process's window, kept open for the StretchBlt and BitBlt steps.
    const HDC targetDc = GetWindowDC(target);

    // The entries beginning "  of which" time parts of the disk figure on their own.
    const std::vector<Step> steps = {
        {"local time",
         [] {
             SYSTEMTIME t;
             GetLocalTime(&t);
         }},
        {"memory figure", [&] { figures.AvailablePhysicalMemory(); }},
        {"disk figure", [&] { figures.FreeBytesOnDrive("C:\\"); }},
        {"  of which the drive type", [] { GetDriveTypeA("C:\\"); }},
        {"  of which the free space",
         [] {
             ULARGE_INTEGER free;
             GetDiskFreeSpaceExA("C:\\", &free, nullptr, nullptr);
         }},
        {"clock string, all figures", [&] { engine.BuildClockString(settings.Layout); }},
        {"clock string to UTF-16",
         [&] { MultiByteToWideChar(CP_ACP, 0, clockString, -1, wide, 256); }},
        {"foreground window, twice",
         [] {
             GetForegroundWindow();
             GetForegroundWindow();
         }},
        {"style tests",
         [&] {
             GetWindowLongA(target, GWL_EXSTYLE);
             GetWindowLongA(target, GWL_STYLE);
         }},
        {"class name",
         [&] {
             char name[128];
             GetClassNameA(target, name, 128);
         }},
        {"title read",
         [&] {
             wchar_t t[128];
             GetWindowTextW(target, t, 110);
         }},
        {"title write",
         [&] {
             DWORD_PTR result;
             // A time-out of 200 ms with SMTO_ABORTIFHUNG keeps a hung target from stalling the
             // loop; titleTurn ^= 1 flips 0 and 1, so the first call writes titles[1] and the next
             // titles[0].
             SendMessageTimeoutW(target, WM_SETTEXT, 0,
                                 reinterpret_cast<LPARAM>(titles[titleTurn ^= 1]), SMTO_ABORTIFHUNG,
                                 200, &result);
         }},
        {"caption metrics",
         [&] {
             RECT r;
             GetClientRect(target, &r);
             GetSystemMetrics(SM_CXSIZE);
             GetSystemMetrics(SM_CYFRAME);
             GetSystemMetrics(SM_CYCAPTION);
         }},
        {"caption colours",
         [] {
             GetSysColor(COLOR_ACTIVECAPTION);
             GetSysColor(COLOR_CAPTIONTEXT);
         }},
        {"non-client metrics",
         [&] { SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0); }},
        {"font create, delete", [&] { DeleteObject(CreateFontIndirectA(&metrics.lfCaptionFont)); }},
        {"main DC, memory DC",
         [&] {
             const HDC dc = GetWindowDC(mainWindow);
             DeleteDC(CreateCompatibleDC(dc));
             ReleaseDC(mainWindow, dc);
         }},
        {"target window DC", [&] { ReleaseDC(target, GetWindowDC(target)); }},
        {"font select, text extent",
         [&] {
             SIZE s;
             SelectObject(memory, font);
             GetTextExtentPoint32W(memory, wide, length, &s);
         }},
        {"bitmap create, select",
         [&] {
             const HBITMAP b = CreateCompatibleBitmap(mainDc, size.cx, size.cy);
             // The inner call selects the new bitmap, the outer one puts back the one it replaced,
             // so b is no longer selected when it is deleted.
             SelectObject(memory, SelectObject(memory, b));
             DeleteObject(b);
         }},
        {"StretchBlt background",
         [&] {
             // Stretches a one-pixel-wide column of the target's window, at x 400, across the
             // whole width of the bitmap.
             StretchBlt(memory, 0, 0, size.cx, size.cy, targetDc, 400, 5, 1, size.cy, SRCCOPY);
         }},
        {"ExtTextOut",
         [&] {
             ExtTextOutW(memory, 0, 0, ETO_OPAQUE | ETO_CLIPPED, nullptr, wide, length, nullptr);
         }},
        {"BitBlt onto caption",
         [&] { BitBlt(targetDc, 300, 5, size.cx, size.cy, memory, 0, 0, SRCCOPY); }},
    };
    std::printf("one tick, step by step, per call (the target is another process's window)\n");
    std::printf("  %-28s %12s %9s\n", "", "best wall us", "CPU us");
    for (const Step& step : steps) {
        const Cost cost = CostPerCall(step.run);
        std::printf("  %-28s %12.2f %9.2f\n", step.name, cost.bestWallUs, cost.cpuUs);
    }
    ReleaseDC(target, targetDc);
    // The memory DC is deleted before the bitmap and font selected into it are deleted.
    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(mainWindow, mainDc);
    DeleteObject(font);
}

}  // namespace

int main(int argc, char** argv) {
    // Run with "target", this program becomes the second process and only shows its window.
    if (argc > 1 && std::strcmp(argv[1], "target") == 0) return RunTarget();
    PROCESS_INFORMATION target = {};
    const HWND window = StartTarget(&target);
    if (!window) {
        std::printf("tick steps: the target window did not come to the front\n");
        return 1;
    }
    TimeSteps(CreatePlainWindow("OrvantaStepsMain", WS_POPUP), window);
    // The target's message loop never quits by itself, so it is ended here.
    TerminateProcess(target.hProcess, 0);
    CloseHandle(target.hProcess);
    CloseHandle(target.hThread);
    return 0;
}
