// The alert date list and the alert rules: a list of any bytes, read whole
// and cut short at every length as the registry can hand it over, the entries
// the dialog adds to it, and the key of the current minute in any locale.
// A tilde inside a key or an entry is taken as an entry's end by the rules
// themselves, so only keys without one are expected to be found.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "alerts/alert_date_list.h"
#include "alerts/alert_rules.h"
#include "fuzz_input.h"

namespace {

settings::Settings AlertSettings(FuzzInput& in) {
    settings::Settings s = settings::DefaultSettings();
    s.HFormat = in.Setting();
    s.AmPmCase = in.Setting();
    s.IBflag = in.Setting();
    s.AType = in.Setting();
    s.DTPick = in.Setting();
    return s;
}

alerts::LocaleDate Locale(FuzzInput& in) {
    alerts::LocaleDate locale;
    locale.order = static_cast<char>('0' + in.Byte() % 4);
    locale.dayLeadingZero = in.Byte() & 1;
    locale.monthLeadingZero = in.Byte() & 1;
    locale.fullYear = in.Byte() & 1;
    locale.separator = static_cast<char>(in.Byte());
    return locale;
}

clocktext::LocalTime Time(FuzzInput& in) {
    clocktext::LocalTime t{};
    t.year = in.U16();
    t.month = in.Byte();
    t.day = in.Byte();
    t.hour = in.Byte() % 24;
    t.minute = in.Byte() % 60;
    return t;
}

bool HasKey(const std::string& list, size_t length, bool truncated, const std::string& key) {
    // A buffer of exactly the bytes handed over.
    std::unique_ptr<char[]> bytes(new char[length]);
    std::memcpy(bytes.get(), list.data(), length);
    return alerts::DateListHasKey(bytes.get(), length, truncated, key);
}

// A list cut short by its buffer never matches where the whole list does not.
void CheckCutsShort(const std::string& list, const std::string& key) {
    const bool whole = HasKey(list, list.size(), false, key);
    for (size_t length = 0; length < list.size(); ++length) {
        FUZZ_CHECK(!HasKey(list, length, true, key) || whole);
    }
}

// What the dialog stores reads back as the entries it kept, in order.
void CheckStoredList(std::vector<std::string> entries, const std::string& added) {
    const bool room = alerts::DateListHasRoomFor(entries, added);
    if (room) entries.push_back(added);
    const std::string stored = alerts::StoredDateList(entries);
    FUZZ_CHECK(stored.size() <= alerts::kDateListSize);
    FUZZ_CHECK(!stored.empty() && stored.back() == '\0');
    const std::vector<std::string> read = alerts::DateListEntries(stored.data(), stored.size());
    FUZZ_CHECK(read.size() <= entries.size());
    for (size_t i = 0; i < read.size(); ++i) FUZZ_CHECK(read[i] == entries[i]);
    // Room means room for every entry, the added one last.
    if (room) FUZZ_CHECK(read == entries);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const settings::Settings s = AlertSettings(in);
    const alerts::LocaleDate locale = Locale(in);
    const clocktext::LocalTime now = Time(in);
    // The dialog takes both from its controls, as texts that end at a NUL.
    const std::string typedTime = in.Text(12).c_str();
    const std::string date = in.Text(24).c_str();
    const std::string list = in.Rest().substr(0, alerts::kDateListSize);

    alerts::TimedAlertDue(s, now);
    alerts::UsesDateList(s);

    const std::string added = alerts::DateListEntry(typedTime, s, date);
    FUZZ_CHECK(added.find('~') == std::string::npos);

    std::vector<std::string> entries = alerts::DateListEntries(list.data(), list.size());
    for (const std::string& entry : entries) {
        FUZZ_CHECK(entry.find('~') == std::string::npos);
        FUZZ_CHECK(entry.find('\0') == std::string::npos);
    }
    if (entries.size() > alerts::kMaxDateListEntries) entries.resize(alerts::kMaxDateListEntries);
    CheckStoredList(entries, added);

    const auto key = alerts::AlertKey(s, now, locale);
    if (!key) return 0;
    CheckCutsShort(list, *key);
    if (key->find('~') == std::string::npos && key->find('\0') == std::string::npos) {
        // An entry that begins with the key makes the alert fire.
        const std::string stored = alerts::StoredDateList({*key + ";x"});
        FUZZ_CHECK(HasKey(stored, stored.size(), false, *key));
    }
    return 0;
}
