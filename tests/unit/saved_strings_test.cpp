/*
 * Checks SavedStrings, a list of at most ten text entries stored as one value in which each entry
 * is followed by a '~' end mark and no NUL appears. Add strips end marks from typed text, cuts it
 * to 35 characters and refuses an eleventh entry, and Serialize writes the entries back in their
 * order. ParseSavedStrings turns stored bytes back into a list and reports through takenWhole
 * whether every byte was kept. Only a value taken whole is expected to serialize back unchanged.
 * FitsSavedString is the editor's check that a text would pass through Add uncut.
 */
#include "settings/saved_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using settings::ParseSavedStrings;
using settings::SavedStrings;

using Entries = std::vector<std::string>;

// Builds the list through Add and fails the test if any entry is refused, so it only suits lists
// of ten or fewer.
SavedStrings LibraryOf(const Entries& entries) {
    SavedStrings library;
    for (const std::string& entry : entries) EXPECT_TRUE(library.Add(entry));
    return library;
}

TEST(SavedStrings, SerializesEveryEntryWithItsEndMarkAndNoNul) {
    const struct {
        Entries entries;
        std::string bytes;
    } cases[] = {
        {{"day+time", "ram", "time"}, "day+time~ram~time~"},
        {{"time", "day+time"}, "time~day+time~"},  // in the order given
        {{}, ""},
        {{""}, "~"},
        {{"", "ram"}, "~ram~"},
    };
    for (const auto& c : cases) {
        const std::string bytes = LibraryOf(c.entries).Serialize();
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(bytes.find('\0'), std::string::npos);
    }
    // Each entry costs its length plus one mark: 9 + 4 + 5 = 18 bytes.
    EXPECT_EQ(LibraryOf({"day+time", "ram", "time"}).Serialize().size(), 18u);
}

TEST(SavedStrings, TheEleventhEntryIsRefused) {
    SavedStrings library;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(library.Add("e" + std::to_string(i)));
    EXPECT_TRUE(library.Full());
    // A refused Add leaves the list as it was, with e9 still last.
    EXPECT_FALSE(library.Add("eleventh"));
    EXPECT_EQ(library.Entries().size(), 10u);
    EXPECT_EQ(library.Entries().back(), "e9");
}

// The end mark cannot be part of an entry, and no entry outgrows the field
// that carries it between the dialogs.
TEST(SavedStrings, NewEntriesLoseEndMarksAndStopAt35Characters) {
    // Marks are removed before the cut. In the last case the leading '~' goes first, so the 35 b's
    // fill the entry and only the c is lost. Add still returns true when it changes the text, so
    // "~~~" gives an empty entry.
    const struct {
        std::string typed;
        std::string entry;
    } cases[] = {
        {"day~time", "daytime"},
        {"~~~", ""},
        {std::string(35, 'a'), std::string(35, 'a')},
        {std::string(36, 'a'), std::string(35, 'a')},
        {"~" + std::string(35, 'b') + "c", std::string(35, 'b')},
    };
    for (const auto& c : cases) {
        SavedStrings library;
        ASSERT_TRUE(library.Add(c.typed));
        EXPECT_EQ(library.Entries(), Entries{c.entry}) << c.typed;
    }
}

// The editor refuses a text an entry would hold only in part; end marks,
// which no entry keeps, do not count.
TEST(SavedStrings, OnlyATextKeptWholeFits) {
    EXPECT_TRUE(settings::FitsSavedString(std::string(35, 'a')));
    // These are 37 characters, but the two marks do not count, which leaves 35. The last text
    // below is 39 characters.
    EXPECT_TRUE(settings::FitsSavedString("~" + std::string(35, 'a') + "~"));
    EXPECT_FALSE(settings::FitsSavedString(std::string(36, 'a')));
    EXPECT_FALSE(settings::FitsSavedString("day+month+date+year+time+ram+drive+week"));
}

const std::string k35(35, 'x');
const std::string k36(36, 'x');

// Entries e0 to e9 take 3 bytes each, 30 in all, so substr(0, 30) is exactly ten entries and
// "e10~" is the eleventh.
std::string ElevenEntries() {
    std::string bytes;
    for (int i = 0; i < 11; ++i) bytes += "e" + std::to_string(i) + "~";
    return bytes;
}

Entries FirstEntries(int count) {
    Entries entries;
    for (int i = 0; i < count; ++i) entries.push_back("e" + std::to_string(i));
    return entries;
}

// Every stored value is read into exactly its own bytes, so the sanitizers
// catch any read past them.
TEST(SavedStrings, StoredBytesAreReadSafelyAndSayWhetherTheyWereTakenWhole) {
    // Parsing keeps more entries than Add allows, and keeps what comes before a flaw. Anything
    // dropped or cut, or a too-large value, clears takenWhole, but a NUL after the last mark
    // counts as nothing lost.
    const struct {
        const char* what;
        std::string stored;
        bool tooLarge;
        Entries entries;
        bool whole;
    } cases[] = {
        {"three entries", "day+time~ram~time~", false, {"day+time", "ram", "time"}, true},
        {"nothing stored", "", false, {}, true},
        {"one empty entry", "~", false, {""}, true},
        {"entries stay in stored order", "time~ram~", false, {"time", "ram"}, true},
        {"35 characters", k35 + "~", false, {k35}, true},
        {"ten entries", ElevenEntries().substr(0, 30), false, FirstEntries(10), true},
        // More than the user may add, put there by hand or by another tool.
        {"eleven entries", ElevenEntries(), false, FirstEntries(11), true},
        {"a NUL after the last mark", std::string("ram~\0", 5), false, {"ram"}, true},
        {"too large for the reader", "ram~", true, {}, false},
        {"no mark at all", "day+time", false, {}, false},
        {"text after the last mark", "ram~time", false, {"ram"}, false},
        {"an entry cut to 35", k36 + "~ram~", false, {k35, "ram"}, false},
        {"text past a NUL", std::string("ram~\0time~", 10), false, {"ram"}, false},
        {"a NUL inside an entry", std::string("ra\0m~", 5), false, {}, false},
        {"bytes of a number", std::string("\x07\0\0\0", 4), false, {}, false},
        {"high bytes", "\xF8\xFF~", false, {"\xF8\xFF"}, true},
    };
    for (const auto& c : cases) {
        // A std::string keeps a NUL just past its data, which would hide a read one byte too far;
        // the vector has nothing after its bytes.
        const std::vector<char> exact(c.stored.begin(), c.stored.end());
        const auto parsed =
            ParseSavedStrings(std::string_view(exact.data(), exact.size()), c.tooLarge);
        EXPECT_EQ(parsed.strings.Entries(), c.entries) << c.what;
        EXPECT_EQ(parsed.takenWhole, c.whole) << c.what;
    }
}

// What was taken whole is written back byte for byte.
TEST(SavedStrings, AWholeValueIsWrittenBackUnchanged) {
    // "zz~aa~" shows the entries come back in stored order, unsorted.
    for (const std::string stored : {"day+time~ram~time~", "~", "", "zz~aa~"}) {
        const auto parsed = ParseSavedStrings(stored, false);
        ASSERT_TRUE(parsed.takenWhole);
        EXPECT_EQ(parsed.strings.Serialize(), stored);
    }
}

}  // namespace
