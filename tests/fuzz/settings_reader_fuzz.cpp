// The settings reader fed a key whose values have any type and any length,
// then everything that uses what it read: the clock string, the alert and
// shutdown tests, the transparency pair, the date list and the library of
// saved command strings, and the writers. Every text setting must end inside
// its field, and what the writers store must read back to itself.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "alerts/alert_rules.h"
#include "clocktext/clock_text.h"
#include "fixed_figures.h"
#include "fuzz_input.h"
#include "common/memory_registry.h"
#include "settings/saved_strings.h"
#include "settings/settings.h"

namespace {

constexpr reg::ValueType kTypes[] = {reg::ValueType::String, reg::ValueType::Binary,
                                     reg::ValueType::Dword};
// The lists' names beside the table's rows.
constexpr const char* kListNames[] = {"DStrings", settings::kSavedStringsValue};

// Values of the settings key: a row (or list) of the table, a type, a length
// and that many bytes, again and again.
reg::MemoryRegistry KeyFrom(FuzzInput& in) {
    const settings::SettingTable table = settings::OrvantaSettingTable();
    const size_t names = table.count + std::size(kListNames);
    reg::MemoryRegistry key;
    key.keyExists = true;
    for (int value = 0; value < 80 && !in.AtEnd(); ++value) {
        const size_t which = in.Byte() % names;
        const char* name =
            which < table.count ? table.rows[which].name : kListNames[which - table.count];
        const reg::ValueType type = kTypes[in.Byte() % std::size(kTypes)];
        // Lengths reach past the largest read limit and the lists' buffers.
        const size_t length = in.U16() % 2400;
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < length; ++i) bytes.push_back(in.Byte());
        key.values[name] = reg::StoredValue{type, std::move(bytes)};
    }
    return key;
}

void CheckTextsEnd(const settings::Settings& block) {
    const settings::SettingTable table = settings::OrvantaSettingTable();
    for (size_t i = 0; i < table.count; ++i) {
        const settings::SettingRow& row = table.rows[i];
        if (row.type != reg::ValueType::String) continue;
        const char* field = reinterpret_cast<const char*>(&block) + row.offset;
        FUZZ_CHECK(std::memchr(field, '\0', row.fieldSize) != nullptr);
    }
}

void UseSettings(const settings::Settings& block) {
    FixedFigures figures;
    figures.now = kThursdayAfternoon;
    clocktext::CurrentLanguage language;
    language.Select(block.Language);
    auto clock = std::make_unique<char[]>(clocktext::kClockStringSize);
    clocktext::ClockTextEngine engine(block, language, figures, clock.get());
    engine.BuildClockString(block.Layout);
    FUZZ_CHECK(strnlen(clock.get(), clocktext::kClockStringSize) < clocktext::kClockStringSize);
    alerts::TimedAlertDue(block, figures.now);
    alerts::ShutdownDue(block, figures.now);
}

// Read as the alert test and the library dialog read them: into buffers of
// their own size, which the sanitizer guards.
void UseLists(reg::MemoryRegistry& key) {
    bool truncated = false;
    auto dates = std::make_unique<char[]>(alerts::kDateListSize);
    const uint32_t dateSize =
        settings::ReadList(key, "DStrings", dates.get(), alerts::kDateListSize, &truncated);
    FUZZ_CHECK(dateSize <= alerts::kDateListSize);
    alerts::DateListHasKey(dates.get(), dateSize, truncated, "5:00PM;12/25/2014");

    auto saved = std::make_unique<char[]>(settings::kSavedStringsReadLimit);
    const uint32_t savedSize = settings::ReadList(key, settings::kSavedStringsValue, saved.get(),
                                                  settings::kSavedStringsReadLimit, &truncated);
    FUZZ_CHECK(savedSize <= settings::kSavedStringsReadLimit);
    const auto library =
        settings::ParseSavedStrings(std::string_view(saved.get(), savedSize), truncated);
    // One entry per end mark read, however many that is.
    const std::string_view read(saved.get(), truncated ? 0 : savedSize);
    FUZZ_CHECK(library.strings.Entries().size() <=
               static_cast<size_t>(std::count(read.begin(), read.end(), settings::kSavedStringEnd)));
    for (const std::string& entry : library.strings.Entries()) {
        FUZZ_CHECK(entry.size() <= settings::kMaxSavedStringLength);
        FUZZ_CHECK(entry.find(settings::kSavedStringEnd) == std::string::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    reg::MemoryRegistry key = KeyFrom(in);

    settings::Settings block = settings::DefaultSettings();
    settings::Read(key, block, ~settings::GroupMask{0});
    CheckTextsEnd(block);
    UseSettings(block);
    UseLists(key);

    const settings::SettingTable table = settings::OrvantaSettingTable();
    transparency::ReadPair({&key, table, &block, settings::kTransparency, &block.transparency});
    FUZZ_CHECK(block.transparency.Track >= transparency::kMinTrack &&
               block.transparency.Track <= transparency::kMaxTrack);

    // What the writers store is read back as it was stored.
    reg::MemoryRegistry written;
    settings::Write(written, block, ~settings::GroupMask{0});
    settings::Settings again = settings::DefaultSettings();
    settings::Read(written, again, ~settings::GroupMask{0});
    CheckTextsEnd(again);
    reg::MemoryRegistry rewritten;
    settings::Write(rewritten, again, ~settings::GroupMask{0});
    FUZZ_CHECK(written.values.size() == rewritten.values.size());
    for (const auto& [name, value] : written.values) {
        const reg::StoredValue& other = rewritten.values[name];
        FUZZ_CHECK(value.type == other.type && value.bytes == other.bytes);
    }
    return 0;
}
