// The clock string builder: the format settings, the language, the time and
// the figures come from the first bytes, the command string from the rest,
// so every token and every branch of its rendering is reachable. Two builds
// run tick after tick into the 256-byte buffer the program shares, which
// has nothing after it, so the sanitizer sees any write past it.
#include <cstring>
#include <memory>

#include "clocktext/clock_text.h"
#include "fixed_figures.h"
#include "fuzz_input.h"
#include "utilities/clipboard_text.h"

namespace {

settings::Settings FormatSettings(FuzzInput& in) {
    settings::Settings s = settings::DefaultSettings();
    s.DriveNum = in.Setting();
    s.HFormat = in.Setting();
    s.LZero = in.Setting();
    s.DMShort = in.Setting();
    s.ShortD = in.Setting();
    s.Bspacer = in.Setting();
    s.TSpacer = static_cast<char>(in.Byte());
    s.AmPmCase = in.Setting();
    s.NoCase = in.Setting();
    s.SecFlag = in.Setting();
    return s;
}

clocktext::LocalTime Time(FuzzInput& in) {
    clocktext::LocalTime t;
    t.year = in.U16();
    t.month = in.Byte();
    t.dayOfWeek = in.Byte();
    t.day = in.Byte();
    t.hour = in.Byte();
    t.minute = in.Byte();
    t.second = in.Byte();
    t.milliseconds = in.U16();
    return t;
}

void CheckClockString(const char* clock) {
    const size_t length = strnlen(clock, clocktext::kClockStringSize);
    FUZZ_CHECK(length < clocktext::kClockStringSize);
    const std::string_view copied =
        utilities::ClockTextWithoutMargins(clock, clocktext::kClockStringSize);
    FUZZ_CHECK(copied.size() <= length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const settings::Settings s = FormatSettings(in);
    clocktext::CurrentLanguage language;
    language.Select(in.Byte() % (clocktext::kLanguageCount + 1));
    FixedFigures figures;
    figures.now = Time(in);
    figures.memory = in.U64();
    figures.freeBytes = in.U64();
    const std::string command = in.Rest();

    auto clock = std::make_unique<char[]>(clocktext::kClockStringSize);
    clocktext::ClockTextEngine engine(s, language, figures, clock.get());
    engine.BuildClockString(command.c_str());
    CheckClockString(clock.get());
    const std::string first(clock.get());

    // The next tick in the same minute: the same text, and no new minute,
    // whatever the command string holds.
    FUZZ_CHECK(!engine.BuildClockString(command.c_str()));
    CheckClockString(clock.get());
    FUZZ_CHECK(first == clock.get());
    return 0;
}
