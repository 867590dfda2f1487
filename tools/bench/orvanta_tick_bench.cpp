// Runs the real Orvanta and the minimal reference clock (reference_clock.exe)
// in alternating rounds with a foreground window, in glass mode and in
// caption mode, and prints for each: processor time per tick, peak working
// set and the time from process start to the tray icon, of both, with the
// ratios' median and spread over the pairs. Both run in the same prefix and
// display, so a busy machine weighs on both alike.
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "program_driver.h"

namespace {

constexpr double kTicksPerSecond = 10.0;
constexpr DWORD kWarmUpMs = 3000;
constexpr DWORD kStartTimeoutMs = 20000;
constexpr int kPairs = 5;
constexpr int kIdleRounds = 3;

struct Round {
    bool ok = false;
    double cpuPerTickUs = 0;
    double peakKiB = 0;
    double startMs = 0;  // process start to the tray icon
};

double Seconds(const FILETIME& t) {
    ULARGE_INTEGER v;
    v.LowPart = t.dwLowDateTime;
    v.HighPart = t.dwHighDateTime;
    return v.QuadPart / 1e7;
}

// Kernel and user time the process has used so far.
double CpuSeconds(HANDLE process) {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(process, &created, &exited, &kernel, &user);
    return Seconds(kernel) + Seconds(user);
}

double CreatedSeconds(HANDLE process) {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(process, &created, &exited, &kernel, &user);
    return Seconds(created);
}

double NowSeconds() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return Seconds(now);
}

// The shell modifies only an icon it holds: with no flags the modification
// changes nothing and succeeds once the icon is there.
bool HasTrayIcon(HWND window) {
    NOTIFYICONDATAA icon = {};
    icon.cbSize = sizeof icon;
    icon.hWnd = window;
    icon.uID = 0;
    return window && Shell_NotifyIconA(NIM_MODIFY, &icon);
}

// Waits for the program's tray icon, then measures it over the span.
Round MeasureRunning(HANDLE process, const char* windowClass, DWORD seconds) {
    Round round;
    HWND window = nullptr;
    const bool started = driver::WaitUntil(
        [&] { return HasTrayIcon(window = FindWindowA(windowClass, nullptr)); }, kStartTimeoutMs);
    if (!started) return round;
    round.startMs = (NowSeconds() - CreatedSeconds(process)) * 1000;
    // Start-up work is left out of the figure. Both pumps are spans of
    // ticks to measure over, not waits for something to happen.
    driver::PumpFor(kWarmUpMs);
    const double before = CpuSeconds(process);
    driver::PumpFor(seconds * 1000);
    const double cpu = CpuSeconds(process) - before;
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process, &memory, sizeof memory);
    round.cpuPerTickUs = cpu / (seconds * kTicksPerSecond) * 1e6;
    round.peakKiB = memory.PeakWorkingSetSize / 1024.0;
    round.ok = true;
    return round;
}

Round RunOrvanta(DWORD vistaAero, DWORD seconds) {
    driver::DeleteSettingsKey();
    driver::SetDword("VistaAero", vistaAero);
    driver::Orvanta orvanta;
    const Round round = MeasureRunning(orvanta.Process(), names::kOrvantaWindow, seconds);
    orvanta.Exit();
    driver::DeleteSettingsKey();
    return round;
}

Round RunReference(const char* mode, DWORD seconds) {
    driver::Program reference(driver::BesideThisProgram("reference_clock.exe"), mode);
    const Round round = MeasureRunning(reference.Process(), "OrvantaBenchReference", seconds);
    PostMessageA(FindWindowA("OrvantaBenchReference", nullptr), WM_CLOSE, 0, 0);
    reference.WaitForExit(kStartTimeoutMs);
    return round;
}

struct Spread {
    double median, low, high;
};

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

void PrintRow(const char* what, const std::vector<double>& program,
              const std::vector<double>& reference, bool withRatio) {
    const Spread p = SpreadOf(program);
    const Spread r = SpreadOf(reference);
    std::printf("  %-22s %10.1f %10.1f", what, p.median, r.median);
    if (withRatio) {
        std::vector<double> ratios;
        for (size_t i = 0; i < program.size(); ++i) ratios.push_back(program[i] / reference[i]);
        const Spread q = SpreadOf(ratios);
        std::printf("   %5.2fx (%.2f-%.2f)", q.median, q.low, q.high);
    }
    std::printf("\n");
}

// Pairs alternate which program goes first, so a drift in the machine's load
// does not always fall on the same one.
void Measure(const char* mode, DWORD vistaAero, DWORD seconds) {
    driver::TestWindow window(L"Benchmark window");
    window.BringToFront();
    std::vector<double> cpu[2], peak[2], start[2];
    for (int pair = 0; pair < kPairs; ++pair) {
        Round rounds[2];
        const bool programFirst = pair % 2 == 0;
        rounds[programFirst ? 0 : 1] = RunOrvanta(vistaAero, seconds);
        window.BringToFront();
        rounds[programFirst ? 1 : 0] = RunReference(mode, seconds);
        window.BringToFront();
        if (!programFirst) std::swap(rounds[0], rounds[1]);
        if (!rounds[0].ok || !rounds[1].ok) {
            std::printf("%s: pair %d did not start\n", mode, pair + 1);
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            cpu[i].push_back(rounds[i].cpuPerTickUs);
            peak[i].push_back(rounds[i].peakKiB);
            start[i].push_back(rounds[i].startMs);
        }
    }
    if (cpu[0].empty()) return;
    std::printf("%s mode, %zu pairs of %lu s rounds (medians; ratio: median and range)\n", mode,
                cpu[0].size(), static_cast<unsigned long>(seconds));
    std::printf("  %-22s %10s %10s   %s\n", "", "Orvanta", "reference", "ratio");
    PrintRow("CPU per tick (us)", cpu[0], cpu[1], true);
    PrintRow("peak working set (KiB)", peak[0], peak[1], true);
    PrintRow("start to tray icon (ms)", start[0], start[1], false);
    std::fflush(stdout);
}

// The share of every figure above that no tick work can save.
void MeasureIdle(DWORD seconds) {
    std::vector<double> cpu;
    for (int round = 0; round < kIdleRounds; ++round) {
        const Round idle = RunReference("idle", seconds);
        if (idle.ok) cpu.push_back(idle.cpuPerTickUs);
    }
    if (cpu.empty()) return;
    const Spread s = SpreadOf(cpu);
    std::printf("idle reference (a 100 ms timer and no work): %.1f us CPU per tick (%.1f-%.1f)\n",
                s.median, s.low, s.high);
}

}  // namespace

int main(int argc, char** argv) {
    const DWORD seconds = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20;
    Measure("glass", 1, seconds);
    Measure("caption", 0, seconds);
    MeasureIdle(seconds);
    return 0;
}
