#include "horalink/logic/clock_offset.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace horalink {
namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;

// The times a sample allows: its offset is only known to within half its
// round trip (the reply may have spent all of it on either leg), and half
// the agreement margin is added on each side. Two samples agree when their
// spans meet. A reply cannot make its delay longer than the wait it was
// read within; a negative one allows nothing extra.
struct Span {
    int64_t low;
    int64_t high;
};

Span SpanOf(const ClockSample& sample) {
    const int64_t reach = kAgreementNanoseconds / 2 + std::max<int64_t>(sample.delay, 0) / 2;
    return {sample.offset - reach, sample.offset + reach};
}

// The largest group of samples whose spans all meet, as indices into the
// list sorted by offset: spans that meet pairwise share a point, and the
// latest start among them is such a point. The first of equals.
std::vector<size_t> LargestAgreeingGroup(const std::vector<ClockSample>& sorted) {
    std::vector<size_t> best;
    for (const ClockSample& at : sorted) {
        const int64_t point = SpanOf(at).low;
        std::vector<size_t> group;
        for (size_t i = 0; i < sorted.size(); ++i) {
            const Span span = SpanOf(sorted[i]);
            if (span.low <= point && point <= span.high) group.push_back(i);
        }
        if (group.size() > best.size()) best = std::move(group);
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
    const std::vector<size_t> group = LargestAgreeingGroup(samples);
    if (group.size() < 2) return std::nullopt;
    const ClockSample& lower = samples[group[(group.size() - 1) / 2]];
    const ClockSample& upper = samples[group[group.size() / 2]];
    // The midpoint of two agreeing values cannot overflow.
    return ClockSample{lower.offset + (upper.offset - lower.offset) / 2,
                       std::max(lower.delay, upper.delay)};
}

bool IsLargeStep(int64_t offsetNanoseconds) {
    return offsetNanoseconds > kLargeStepNanoseconds || offsetNanoseconds < -kLargeStepNanoseconds;
}

bool AsksBeforeStep(int64_t offsetNanoseconds, bool loneAnswer) {
    if (IsLargeStep(offsetNanoseconds)) return true;
    return loneAnswer && (offsetNanoseconds > kLoneAnswerStepNanoseconds ||
                          offsetNanoseconds < -kLoneAnswerStepNanoseconds);
}

std::wstring DurationInWords(int64_t nanoseconds, const DurationUnits& units) {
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
    if (first < kLast && parts[first + 1].count != 0) {
        AppendCount(words, parts[first + 1].count, parts[first + 1].unit);
    }
    return words;
}

}  // namespace horalink
