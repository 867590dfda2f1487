/*
 * Checks which stored apps-mode values make WantsDarkTitleBar return true: only a DWORD of four
 * bytes holding 0, and only while High Contrast is off. A missing value, another number, another
 * type or a shorter size all leave the title bar light.
 */
#include "common/apps_mode.h"

#include <gtest/gtest.h>

namespace {

// The standard Windows registry value type numbers for string, binary, DWORD and QWORD.
constexpr uint32_t kString = 1;
constexpr uint32_t kBinary = 3;
constexpr uint32_t kDword = 4;
constexpr uint32_t kQword = 11;

struct Case {
    const char* name;
    look::StoredValue value;
    bool highContrast;
    bool dark;
};

TEST(AppsMode, OnlyAStoredDwordOfZeroMakesTitleBarsDark) {
    const Case cases[] = {
        {"no value (Windows before apps could be dark)", {}, false, false},
        {"0: dark apps", {true, kDword, 4, 0}, false, true},
        {"1: light apps", {true, kDword, 4, 1}, false, false},
        {"any other number is not 0", {true, kDword, 4, 2}, false, false},
        {"0 under High Contrast", {true, kDword, 4, 0}, true, false},
        {"a string \"0\"", {true, kString, 4, 0x30}, false, false},
        {"four zero bytes of another type", {true, kBinary, 4, 0}, false, false},
        {"a QWORD of 0", {true, kQword, 8, 0}, false, false},
        {"a DWORD written too short", {true, kDword, 2, 0}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(look::WantsDarkTitleBar(c.value, c.highContrast), c.dark) << c.name;
    }
}

}  // namespace
