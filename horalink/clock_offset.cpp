/*
 * Picks one clock offset out of several samples and puts an offset into words. AgreedSample sorts
 * by offset and takes the longest run whose ends lie within kAgreementNanoseconds of each other.
 * It returns the run's median offset with the larger of the two middle delays, and a lone sample
 * passes as is. DurationInWords rounds to whole seconds and names the leading non-zero unit and,
 * if it is non-zero, the one after it.
 */
#include "horalink/clock_offset.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace horalink {
namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;

// The group of agreeing samples that starts at each sample of the list
// sorted by offset: the longest, the first of equals.
std::pair<size_t, size_t> LargestAgreeingRun(const std::vector<ClockSample>& sorted) {
    // An empty list leaves {0, 1}, a run of one, which AgreedSample turns into no answer.
    std::pair<size_t, size_t> best{0, 1};
    size_t end = 0;
    for (size_t begin = 0; begin < sorted.size(); ++begin) {
        // end never moves back, so the scan over the sorted list is linear.
        end = std::max(end, begin + 1);
        while (end < sorted.size() &&
               sorted[end].offset - sorted[begin].offset <= kAgreementNanoseconds) {
            ++end;
        }
        if (end - begin > best.second - best.first) best = {begin, end};
    }
    return best;
}

void AppendCount(std::wstring& words, int64_t count, const DurationUnit& unit) {
    if (!words.empty()) words += L' ';
    words += std::to_wstring(count) + L' ' + (count == 1 ? unit.one : unit.many);
}

}  // namespace

std::optional<ClockSample> AgreedSample(std::vector<ClockSample> samples) {
    if (samples.size() == 1) return samples.front();
    std::sort(samples.begin(), samples.end(),
              [](const ClockSample& a, const ClockSample& b) { return a.offset < b.offset; });
    const auto [begin, end] = LargestAgreeingRun(samples);
    if (end - begin < 2) return std::nullopt;
    // Odd lengths name the middle sample twice; a run of 4 from index 0 averages samples 1 and 2.
    const ClockSample& lower = samples[begin + (end - begin - 1) / 2];
    const ClockSample& upper = samples[begin + (end - begin) / 2];
    // The midpoint of two values this close cannot overflow.
    return ClockSample{lower.offset + (upper.offset - lower.offset) / 2,
                       std::max(lower.delay, upper.delay)};
}

bool IsLargeStep(int64_t offsetNanoseconds) {
    return offsetNanoseconds > kLargeStepNanoseconds || offsetNanoseconds < -kLargeStepNanoseconds;
}

std::wstring DurationInWords(int64_t nanoseconds, const DurationUnits& units) {
    // Negating as uint64_t keeps INT64_MIN's magnitude exact.
    const uint64_t magnitude = nanoseconds < 0 ? 0 - static_cast<uint64_t>(nanoseconds)
                                               : static_cast<uint64_t>(nanoseconds);
    // To the nearest second: a step measured a few milliseconds short of
    // whole hours reads as those hours.
    const int64_t seconds =
        static_cast<int64_t>((magnitude + kNanosecondsPerSecond / 2) / kNanosecondsPerSecond);
    const struct {
        int64_t count;
        const DurationUnit& unit;
    } parts[] = {
        {seconds / 86400, units.day},
        {seconds / 3600 % 24, units.hour},
        {seconds / 60 % 60, units.minute},
        {seconds % 60, units.second},
    };
    constexpr size_t kLast = std::size(parts) - 1;
    size_t first = 0;
    while (first < kLast && parts[first].count == 0) ++first;
    std::wstring words;
    AppendCount(words, parts[first].count, parts[first].unit);
    // 90061 seconds reads as 1 day 1 hour; 3605 reads as 1 hour alone, the zero minutes dropped.
    if (first < kLast && parts[first + 1].count != 0) {
        AppendCount(words, parts[first + 1].count, parts[first + 1].unit);
    }
    return words;
}

}  // namespace horalink
