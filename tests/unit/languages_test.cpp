/*
 * Checks the per-language name tables and the CurrentLanguage selector that reads them. The tables
 * are read straight through TablesOf, where each language has seven day names indexed from 0,
 * twelve month names indexed from 1 and a code page. CurrentLanguage starts as English, and Select
 * switches it to a language id that names a language and leaves it unchanged otherwise. DayName,
 * MonthName and WeekWord then give the selected language's bytes.
 */
#include "clocktext/languages.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using clocktext::NameEntry;
using clocktext::TablesOf;

// Every table is complete, in index order, and every name field holds a
// name of 3 to 11 bytes, its NUL and NUL filling.
TEST(Languages, TablesHoldEveryNameInIndexOrder) {
    for (uint32_t id = 0; id < clocktext::kLanguageCount; ++id) {
        const auto& tables = TablesOf(static_cast<clocktext::LanguageId>(id));
        // Walks count entries and expects their indexes to rise by one from firstIndex, so a
        // missing, doubled or swapped entry fails at its own position.
        auto check = [&](const NameEntry* entries, int count, int firstIndex) {
            for (int i = 0; i < count; ++i) {
                const NameEntry& e = entries[i];
                EXPECT_EQ(e.index, firstIndex + i) << "language " << id;
                // strnlen stops at the field's size, so a name that fills its field with no NUL is
                // measured without reading past it; every byte after the name must then be zero.
                const size_t length = strnlen(e.name, sizeof e.name);
                EXPECT_GE(length, 3u) << "language " << id << " entry " << i;
                EXPECT_LE(length, 11u) << "language " << id << " entry " << i;
                for (size_t b = length; b < sizeof e.name; ++b) EXPECT_EQ(e.name[b], '\0');
            }
        };
        check(tables.days, 7, 0);
        check(tables.months, 12, 1);
        // Greek alone uses code page 1253; every other language uses 1252.
        EXPECT_EQ(tables.codePage, id == clocktext::kGreek ? 1253u : 1252u);
    }
}

// Names with letters outside ASCII, as the bytes of their code page.
TEST(Languages, NamesAreStoredInTheirCodePage) {
    const struct {
        clocktext::LanguageId language;
        bool month;
        unsigned index;
        const char* bytes;
    } cases[] = {
        {clocktext::kGreek, false, 4, "\xD0\xDD\xEC\xF0\xF4\xE7"},                 // Πέμπτη
        {clocktext::kGreek, false, 0, "\xCA\xF5\xF1\xE9\xE1\xEA\xDE"},             // Κυριακή
        {clocktext::kGreek, true, 1, "\xC9\xE1\xED\xEF\xF5\xE1\xF1\xDF\xEF\xF5"},  // Ιανουαρίου
        {clocktext::kGreek, true, 2,
         "\xD6\xE5\xE2\xF1\xEF\xF5\xE1\xF1\xDF\xEF\xF5"},      // Φεβρουαρίου
        {clocktext::kGreek, true, 5, "\xCC\xE1\xC0\xEF\xF5"},  // Μαΐου
        {clocktext::kFrench, true, 2, "F\xE9vrier"},
        {clocktext::kFrench, true, 8, "Ao\xFBt"},
        {clocktext::kFrench, true, 12,
         "D\xE9"
         "cembre"},
        {clocktext::kGerman, true, 3, "M\xE4rz"},
        {clocktext::kItalian, false, 3, "Mercoled\xEC"},
        {clocktext::kNorwegian, false, 6, "L\xF8rdag"},
        {clocktext::kSpanish, false, 3, "Mi\xE9rcoles"},
        {clocktext::kSpanish, false, 6,
         "S\xE1"
         "bado"},
        {clocktext::kSwedish, false, 1, "M\xE5ndag"},
    };
    for (const auto& c : cases) {
        // A fresh selector for each case, so no earlier Select carries over.
        clocktext::CurrentLanguage current;
        current.Select(c.language);
        EXPECT_STREQ(c.month ? current.MonthName(c.index) : current.DayName(c.index), c.bytes)
            << "language " << c.language << " index " << c.index;
    }
}

TEST(Languages, EachHasItsWordForWeekInItsCodePage) {
    // Indexed by language id, so this list must follow the order of the LanguageId numbers.
    const char* const words[clocktext::kLanguageCount] = {
        "week",
        "week",
        "semaine",
        "Woche",
        "\xE5\xE2\xE4\xEF\xEC\xDC\xE4\xE1",  // εβδομάδα
        "settimana",
        "uke",
        "semana",
        "vecka",
    };
    for (uint32_t id = 0; id < clocktext::kLanguageCount; ++id) {
        clocktext::CurrentLanguage current;
        current.Select(id);
        EXPECT_STREQ(current.WeekWord(), words[id]) << "language " << id;
    }
}

TEST(Languages, SelectIgnoresNumbersOutsideTheTable) {
    clocktext::CurrentLanguage current;
    EXPECT_STREQ(current.DayName(0), "Sunday") << "English until chosen";
    current.Select(clocktext::kDutch);
    // Neither 9 nor 0xFFFFFFFF names a language, so both calls are ignored and Dutch stays
    // selected.
    current.Select(9);
    current.Select(0xFFFFFFFF);
    EXPECT_STREQ(current.MonthName(5), "Mei");
    // A day index with no entry gives an empty string rather than failing.
    EXPECT_STREQ(current.DayName(7), "") << "no entry carries day 7";
}

}  // namespace
