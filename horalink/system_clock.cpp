/*
 * Reads the system clock as nanoseconds since 1970 in UTC, and sets it. FILETIME values are turned
 * into Unix nanoseconds and back. A clock reading can be paired with the performance counter, so
 * that a server's time held in an anchor can be carried forward by the counter. A step waits for a
 * whole millisecond of that time and then sets the clock.
 */
#include "horalink/system_clock.h"

#include "common/win32_privilege.h"

namespace horalink {
namespace {

// FILETIME counts 100 ns since 1601.
constexpr int64_t kFileTimeOf1970 = 116444736000000000;
constexpr int64_t kNanosecondsPerFileTimeUnit = 100;

using ReadClock = void(WINAPI*)(FILETIME*);

// Windows 8 and later have the precise reading; earlier ones step the
// clock by their timer's period.
ReadClock FinestClockReading() {
    // The precise reading is looked up at run time, so the program still loads on systems that
    // lack it.
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const FARPROC precise =
        kernel ? GetProcAddress(kernel, "GetSystemTimePreciseAsFileTime") : nullptr;
    return precise ? reinterpret_cast<ReadClock>(reinterpret_cast<void*>(precise))
                   : &GetSystemTimeAsFileTime;
}

int64_t CounterNow() {
    LARGE_INTEGER count = {};
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

int64_t CounterFrequency() {
    LARGE_INTEGER frequency = {};
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

int64_t UnixNanosecondsOf(const FILETIME& time) {
    ULARGE_INTEGER units;
    units.LowPart = time.dwLowDateTime;
    units.HighPart = time.dwHighDateTime;
    return (static_cast<int64_t>(units.QuadPart) - kFileTimeOf1970) * kNanosecondsPerFileTimeUnit;
}

FILETIME FileTimeOf(int64_t unixNanoseconds) {
    ULARGE_INTEGER units;
    units.QuadPart =
        static_cast<ULONGLONG>(unixNanoseconds / kNanosecondsPerFileTimeUnit + kFileTimeOf1970);
    return {units.LowPart, units.HighPart};
}

}  // namespace

int64_t ClockNow() {
    // The lookup is made once, on the first call, and C++ makes that first initialisation
    // thread-safe.
    static const ReadClock read = FinestClockReading();
    FILETIME now;
    read(&now);
    return UnixNanosecondsOf(now);
}

ClockReading ReadClockAndCounter() {
    // The clock is read first and the counter right after it, so the two are as close together as
    // two calls allow.
    const int64_t clock = ClockNow();
    return {clock, CounterNow()};
}

int64_t ServerTimeNow(const TimeAnchor& anchor) {
    return ServerTimeAt(anchor, CounterNow(), CounterFrequency());
}

// SYSTEMTIME holds whole milliseconds: the time is set as the server's
// passes one, so nothing of it is cut off.
bool StepClockTo(const TimeAnchor& anchor) {
    // SetSystemTime needs the system-time privilege enabled in the process token.
    privilege::Enable(SE_SYSTEMTIME_NAME);
    const FILETIME target =
        FileTimeOf(AwaitMillisecondBoundary(anchor, CounterFrequency(), &CounterNow));
    SYSTEMTIME utc;
    // If the conversion fails, the clock is not set and the result is false.
    return FileTimeToSystemTime(&target, &utc) && SetSystemTime(&utc);
}

SYSTEMTIME LocalTimeAt(int64_t unixNanoseconds) {
    const FILETIME at = FileTimeOf(unixNanoseconds);
    SYSTEMTIME utc = {};
    SYSTEMTIME local = {};
    if (FileTimeToSystemTime(&at, &utc) && SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
        // Milliseconds are zeroed only when both conversions succeed; otherwise the all-zero
        // SYSTEMTIME is returned.
        local.wMilliseconds = 0;
    }
    return local;
}

}  // namespace horalink
