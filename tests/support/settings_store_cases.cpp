// The settings store's behaviour against a real key: which values each
// reader and writer handles, with which types and sizes, and how stored
// values of the wrong size or type are taken. Instantiated once per backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "store_backend.h"

namespace {

using reg::ValueType;
using settings::Settings;

// The string's own bytes, without a terminating NUL, because std::string iterators stop before it.
std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}
// An explicit byte count keeps embedded NULs, which the string overload would cut off at the
// literal's first NUL.
std::vector<uint8_t> Bytes(const char* text, size_t size) {
    return {text, text + size};
}
// Four bytes, low byte first, as a REG_DWORD is stored on Windows: Dword(220) gives {220, 0, 0,
// 0}.
std::vector<uint8_t> Dword(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// A block where every field differs from its default.
Settings ChangedSettings() {
    // Starting from the defaults and changing each table row guarantees that every field the table
    // lists differs from its default.
    Settings s = settings::DefaultSettings();
    const settings::SettingTable table = settings::OrvantaSettingTable();
    for (size_t i = 0; i < table.count; ++i) {
        const settings::SettingRow& row = table.rows[i];
        auto* field = reinterpret_cast<uint8_t*>(&s) + row.offset;
        if (row.type == ValueType::String) {
            // Writes two bytes, 'x' and its NUL.
            std::strcpy(reinterpret_cast<char*>(field), "x");
        } else {
            // Only the first byte changes. Adding 7 modulo 256 never gives back the same byte, so
            // the field always differs. Track's default 220 becomes 227 in its low byte, with the
            // other three bytes untouched.
            field[0] = static_cast<uint8_t>(field[0] + 7);
        }
    }
    return s;
}

// Compares the whole field as raw bytes over fieldSize. For text fields this includes the bytes
// after the NUL.
bool SameField(const Settings& a, const Settings& b, const settings::SettingRow& row) {
    const auto* fa = reinterpret_cast<const uint8_t*>(&a) + row.offset;
    const auto* fb = reinterpret_cast<const uint8_t*>(&b) + row.offset;
    return std::memcmp(fa, fb, row.fieldSize) == 0;
}

// Starts from the defaults, so any value the read skips or rejects keeps its default.
Settings LoadAtStart(StoreBackend& backend) {
    Settings s = settings::DefaultSettings();
    settings::Read(backend.Registry(), s, settings::kLoadAtStart);
    return s;
}

// The backend begins with no key, so every field must come back as its default.
TEST_P(SettingsStore, FirstRunWithNoKeyKeepsEveryDefault) {
    const Settings loaded = LoadAtStart(*backend);
    EXPECT_STREQ(loaded.Layout, "day+month+date+year+time+ram+drive");
    EXPECT_EQ(loaded.TSpacer, '-');
    EXPECT_EQ(loaded.HFormat, 0u);
    EXPECT_EQ(loaded.Language, 1u);
    EXPECT_EQ(loaded.AFlag, 0u);
    EXPECT_EQ(loaded.SDown, 0u);
    EXPECT_EQ(loaded.transparency.Trans, 0u);
    EXPECT_EQ(loaded.transparency.Track, 220u);
    EXPECT_EQ(loaded.VistaAero, 1u);
    EXPECT_TRUE(backend->ValueNames().empty()) << "reading creates nothing";
}

// One writer's group mask and the value names it must produce.
struct GroupWrite {
    settings::GroupMask group;
    std::vector<std::string> names;
};

// Every writer writes exactly the values of its group, under these names.
TEST_P(SettingsStore, EachWriterWritesExactlyItsGroup) {
    // IBflag appears under both the alert and the shutdown groups, so one value can belong to two
    // groups.
    const GroupWrite groups[] = {
        {settings::kFormat,
         {"AmPmCase", "Bspacer", "DMShort", "DriveNum", "HFormat", "LZero", "Layout", "NoCase",
          "SecFlag", "ShortD", "TSpacer"}},
        {settings::kGeneral,
         {"AutoRun", "BColor", "CFlag", "Center", "FtFace", "FtItalic", "FtWeight", "Language",
          "Maximize", "QCtype", "SetNew", "Shadval", "SpeakS", "SpeakT", "TColor", "VistaAero",
          "Wframe"}},
        {settings::kAlert,
         {"AFlag", "AName", "ANote", "AType", "Audible", "BName", "DString", "DTPick", "IBflag",
          "TAlert", "Visual", "WName", "YName"}},
        {settings::kShutdown, {"IBflag", "SDown", "SFired", "STime"}},
        {settings::kPosition, {"XPlace", "YPlace"}},
        {settings::kTransparency, {"Trans", "Track"}},
        {settings::kDesktopClock,
         {"DTCflag", "DTColor", "DTCmon", "DTCpos", "DTCtrans", "DTCtype", "DTFtsize", "DTPlace"}},
        {settings::kDisallow, {"AppName1", "AppName2", "AppName3", "AppName4"}},
    };
    const Settings block = settings::DefaultSettings();
    for (const GroupWrite& g : groups) {
        // Removing the key before each write leaves ValueNames with only this group's values.
        backend->RemoveKey();
        settings::Write(backend->Registry(), block, g.group);
        std::vector<std::string> written = backend->ValueNames();
        std::vector<std::string> expected = g.names;
        // Both lists are sorted, so the order in which values are written does not matter.
        std::sort(written.begin(), written.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(written, expected) << "group " << g.group;
    }
}

TEST_P(SettingsStore, ValuesAreWrittenWithTheirTypeAndFixedSize) {
    const struct {
        const char* name;
        ValueType type;
        size_t size;
    } cases[] = {
        {"Layout", ValueType::String, 134}, {"TSpacer", ValueType::Binary, 1},
        {"TAlert", ValueType::String, 7},   {"STime", ValueType::String, 9},
        {"FtFace", ValueType::String, 32},  {"FtItalic", ValueType::Binary, 1},
        {"ANote", ValueType::String, 500},  {"DString", ValueType::String, 20},
        {"WName", ValueType::String, 128},  {"AppName4", ValueType::String, 128},
        {"HFormat", ValueType::Dword, 4},   {"Track", ValueType::Dword, 4},
        {"DTCpos", ValueType::Dword, 4},    {"DTCmon", ValueType::String, 32},
    };
    const Settings block = settings::DefaultSettings();
    // A mask of all bits writes every group.
    settings::Write(backend->Registry(), block, ~0u);
    for (const auto& c : cases) {
        const auto value = backend->GetRaw(c.name);
        ASSERT_TRUE(value.has_value()) << c.name;
        EXPECT_EQ(value->type, c.type) << c.name;
        // Sizes are the fixed field sizes, not the text lengths. Layout is 134 bytes although its
        // default text has only 34 characters.
        EXPECT_EQ(value->bytes.size(), c.size) << c.name;
    }
    // The whole field is written: the text, then its zero filling.
    const auto layout = backend->GetRaw("Layout");
    const std::string text = "day+month+date+year+time+ram+drive";
    // The 34 text bytes come first, and the remaining 100 bytes must all be zero.
    EXPECT_EQ(std::string(layout->bytes.begin(), layout->bytes.begin() + text.size()), text);
    EXPECT_TRUE(std::all_of(layout->bytes.begin() + text.size(), layout->bytes.end(),
                            [](uint8_t b) { return b == 0; }));
    // The default 220 is stored as {220, 0, 0, 0}.
    EXPECT_EQ(backend->GetRaw("Track")->bytes, Dword(220));
}

TEST_P(SettingsStore, WrittenValuesLoadBack) {
    // Uses changed values, so a field that is never written or never read would still show its
    // default and fail the comparison.
    const Settings changed = ChangedSettings();
    settings::Write(backend->Registry(), changed, ~0u);
    Settings loaded = settings::DefaultSettings();
    settings::Read(backend->Registry(), loaded, ~0u);
    const settings::SettingTable table = settings::OrvantaSettingTable();
    for (size_t i = 0; i < table.count; ++i) {
        EXPECT_TRUE(SameField(loaded, changed, table.rows[i])) << table.rows[i].name;
    }
}

// The load at start leaves the desktop clock and transparency values to
// their own readers.
TEST_P(SettingsStore, EachReaderReadsOnlyItsGroups) {
    // Stores a changed value for every row. After each masked read, a field may differ from its
    // default only if its row is in the mask.
    settings::Write(backend->Registry(), ChangedSettings(), ~0u);
    const Settings defaults = settings::DefaultSettings();
    const struct {
        settings::GroupMask read;
    } cases[] = {{settings::kLoadAtStart}, {settings::kDesktopClock}, {settings::kTransparency}};
    const settings::SettingTable table = settings::OrvantaSettingTable();
    for (const auto& c : cases) {
        Settings loaded = defaults;
        settings::Read(backend->Registry(), loaded, c.read);
        for (size_t i = 0; i < table.count; ++i) {
            // A row in several groups counts if any of its groups is read.
            const bool inGroup = (table.rows[i].groups & c.read) != 0;
            EXPECT_EQ(!SameField(loaded, defaults, table.rows[i]), inGroup)
                << table.rows[i].name << " read with groups " << c.read;
        }
    }
}

TEST_P(SettingsStore, RemovingOneValueRestoresOnlyItsDefault) {
    const Settings changed = ChangedSettings();
    settings::Write(backend->Registry(), changed, ~0u);
    // With these two values gone, the read keeps the defaults for them, while every other field
    // still loads its changed value.
    backend->Remove("Layout");
    backend->Remove("HFormat");
    const Settings loaded = LoadAtStart(*backend);
    EXPECT_STREQ(loaded.Layout, "day+month+date+year+time+ram+drive");
    EXPECT_EQ(loaded.HFormat, 0u);
    // "x" comes from ChangedSettings, showing that FtFace was still read.
    EXPECT_STREQ(loaded.FtFace, "x");
    EXPECT_EQ(loaded.LZero, changed.LZero);
    EXPECT_EQ(loaded.TSpacer, changed.TSpacer);
}

TEST_P(SettingsStore, TextIsReadUpToItsFirstNul) {
    // Fifteen bytes with a NUL after "time". The field's text therefore ends at "time", whatever
    // bytes follow.
    backend->SetRaw("Layout", ValueType::String, Bytes("time\0+ram+drive", 15));
    EXPECT_STREQ(LoadAtStart(*backend).Layout, "time");
}

// A stored value is taken only up to its read limit, and text without its
// NUL still ends inside the field.
TEST_P(SettingsStore, ReadLimitsDecideWhatIsTaken) {
    // All 134 bytes without a NUL. The test expects a 134-character string back, so a NUL must
    // follow inside the field.
    const std::string fullLayout(134, 'y');
    backend->SetRaw("Layout", ValueType::String, Bytes(fullLayout));
    // Ten bytes are accepted although TAlert is written as 7: its read limit is wider than its
    // write size.
    backend->SetRaw("TAlert", ValueType::String, Bytes("7:30p12345"));  // 10 bytes, no NUL
    // An over-long value is rejected whole rather than cut: the expected STime is "", not the
    // first 9 bytes.
    backend->SetRaw("STime", ValueType::String, Bytes("5:00PM 1234"));  // 11 bytes: too long
    // 501 bytes are accepted for ANote, which is written as 500.
    backend->SetRaw("ANote", ValueType::String, Bytes(std::string(501, 'n')));
    backend->SetRaw("FtFace", ValueType::String, Bytes(std::string(33, 'f')));  // too long
    backend->SetRaw("HFormat", ValueType::Dword, {1, 0, 0, 0, 0, 0, 0, 0});     // too long
    backend->SetRaw("TSpacer", ValueType::Binary, {'*', '*'});                  // too long
    // Each over-long value below leaves its field as it was before the read: "" for FtFace, 0 for
    // HFormat, and '-' for TSpacer.
    const Settings loaded = LoadAtStart(*backend);
    EXPECT_EQ(std::string(loaded.Layout), fullLayout);
    EXPECT_STREQ(loaded.TAlert, "7:30p12345");
    EXPECT_STREQ(loaded.STime, "");
    EXPECT_EQ(std::string(loaded.ANote), std::string(501, 'n'));
    EXPECT_STREQ(loaded.FtFace, "");
    EXPECT_EQ(loaded.HFormat, 0u);
    EXPECT_EQ(loaded.TSpacer, '-');
}

// The stored type is ignored: the bytes are taken as they are if they fit.
TEST_P(SettingsStore, ValueOfAnotherTypeIsTakenAsRawBytes) {
    // The binary type is ignored, and the four bytes fill HFormat to give 1.
    backend->SetRaw("HFormat", ValueType::Binary, Dword(1));
    backend->SetRaw("Layout", ValueType::Binary, Bytes("ram\0", 4));
    // A one-byte value stored as a DWORD is taken into the one-byte TSpacer field.
    backend->SetRaw("TSpacer", ValueType::Dword, {'*'});
    // The byte 'A' fills DTPlace's low byte and the NUL fills the next, so the field reads 0x41.
    backend->SetRaw("DTPlace", ValueType::String, Bytes("A\0", 2));  // over the default 2
    backend->SetRaw("DTFtsize", ValueType::Binary, {80});            // over the default 50
    Settings loaded = LoadAtStart(*backend);
    // Desktop clock values are left out of the load at start, so their own reader must be called
    // as well.
    settings::Read(backend->Registry(), loaded, settings::kDesktopClock);
    EXPECT_EQ(loaded.HFormat, 1u);
    EXPECT_STREQ(loaded.Layout, "ram");
    EXPECT_EQ(loaded.TSpacer, '*');
    EXPECT_EQ(loaded.DTPlace, 0x41u);
    EXPECT_EQ(loaded.DTFtsize, 80u);
}

TEST_P(SettingsStore, ListsKeepTheirExactByteCounts) {
    // The byte after the saved command strings is not a NUL here: the system
    // adds the NUL to a text value written without one when the next byte
    // in memory is a NUL, and this test is about the count the store passes.
    const char strings[] = "time~day+time~X";
    const char dates[] = "5:00PM;12/25/2014~17:00;25.12.2014~";
    // sizeof strings is 16. Dropping 2 removes the NUL and the final 'X', so 14 bytes are written,
    // and the byte after them in memory is 'X'.
    settings::WriteList(backend->Registry(), "Strings", strings, sizeof strings - 2);
    // dates is written with its NUL: 35 characters plus the NUL, 36 bytes in all.
    settings::WriteList(backend->Registry(), "DStrings", dates, sizeof dates);
    EXPECT_EQ(backend->GetRaw("Strings")->bytes.size(), sizeof strings - 2);
    EXPECT_EQ(backend->GetRaw("DStrings")->bytes.size(), sizeof dates);
    EXPECT_EQ(backend->GetRaw("DStrings")->type, ValueType::String);

    char buffer[2100];
    bool truncated = true;
    // ReadList returns the stored byte count, 36 here. truncated starts as true, so a false
    // afterwards shows that the call set it.
    EXPECT_EQ(
        settings::ReadList(backend->Registry(), "DStrings", buffer, sizeof buffer, &truncated),
        sizeof dates);
    EXPECT_STREQ(buffer, dates);
    EXPECT_FALSE(truncated);
    // A missing value yields 0 bytes.
    EXPECT_EQ(settings::ReadList(backend->Registry(), "Missing", buffer, sizeof buffer, &truncated),
              0u);

    // A list longer than the buffer gives as much as the buffer holds.
    char small[10] = {};
    // Only the buffer's 10 bytes, "5:00PM;12/", come back, with no NUL. That is why the check
    // below compares them with an explicit length.
    EXPECT_EQ(settings::ReadList(backend->Registry(), "DStrings", small, sizeof small, &truncated),
              sizeof small);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(std::string(small, sizeof small), std::string(dates, sizeof small));
}

}  // namespace
