// Times one build of the clock string with the default command string, the
// work the tick does ten times a second, with fixed memory and disk figures,
// against the C library formatting the same fields (strftime for the day,
// month, date, year and time, snprintf for the figures) in the same run, and
// prints the ratio of the two.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>

#include "clocktext/clock_text.h"
#include "fixed_figures.h"

namespace {

constexpr uint64_t kMemory = 8 * kGiB;
constexpr uint64_t kFreeBytes = 45 * kGiB + 650000000;

void BM_BuildClockStringDefault(benchmark::State& state) {
    settings::Settings settings = settings::DefaultSettings();
    clocktext::CurrentLanguage language;
    FixedFigures figures;
    figures.now = kThursdayAfternoon;
    figures.memory = kMemory;
    figures.freeBytes = kFreeBytes;
    char clockString[clocktext::kClockStringSize];
    clocktext::ClockTextEngine engine(settings, language, figures, clockString);
    for (auto _ : state) {
        engine.BuildClockString(settings.Layout);
        benchmark::DoNotOptimize(clockString);
    }
}
BENCHMARK(BM_BuildClockStringDefault);

// The same text as the default command string gives, from the C library.
void BM_CLibraryBaseline(benchmark::State& state) {
    std::tm now = {};
    now.tm_year = kThursdayAfternoon.year - 1900;
    now.tm_mon = kThursdayAfternoon.month - 1;
    now.tm_mday = kThursdayAfternoon.day;
    now.tm_wday = kThursdayAfternoon.dayOfWeek;
    now.tm_hour = kThursdayAfternoon.hour;
    now.tm_min = kThursdayAfternoon.minute;
    volatile uint64_t memory = kMemory;
    volatile uint64_t freeBytes = kFreeBytes;
    char text[clocktext::kClockStringSize];
    for (auto _ : state) {
        const size_t n = std::strftime(text, sizeof text, "    %A - %B %d %Y - %I:%M%p - ", &now);
        const uint64_t free = freeBytes;
        std::snprintf(text + n, sizeof text - n, "%lluMB - %llu.%lluGB    ",
                      static_cast<unsigned long long>(memory / 1024000),
                      static_cast<unsigned long long>(free >> 30),
                      static_cast<unsigned long long>(free % kGiB / 100000000));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_CLibraryBaseline);

// Prints as usual and keeps each benchmark's processor time per iteration
// (the median, when repeated) for the ratio: the machine is shared, and
// waits for it are not the code's cost.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Plain text: the figures usually go to a log.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name.empty() || run.aggregate_name == "median") {
                nanoseconds_[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
    }
    void PrintRatio() const {
        const double engine = nanoseconds_.at("BM_BuildClockStringDefault");
        const double baseline = nanoseconds_.at("BM_CLibraryBaseline");
        std::printf("BuildClockString / C library baseline: %.2fx (%.0f ns / %.0f ns)\n",
                    engine / baseline, engine, baseline);
    }

  private:
    std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
