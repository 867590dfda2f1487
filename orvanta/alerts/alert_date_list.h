// The alert date list as the alert dialog keeps it: the entries it shows,
// read from the stored list, and the stored form it writes back after every
// change. Stored, every entry is followed by "~" and the whole by one NUL.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "settings/settings.h"

namespace alerts {

// A further "Add" is ignored.
constexpr size_t kMaxDateListEntries = 30;

// The pieces of a stored list that a "~" ends, up to its NUL or its size;
// text after the last "~" is no entry.
std::vector<std::string> DateListEntries(const char* list, size_t size);

// An entry such as "5:00PM;12/25/2014": the typed time without blanks, with
// the 12-hour clock "AM" or "PM" as IBflag says, ";" and the picker's date.
// "~" would split the entry when the list is read, so it is left out.
std::string DateListEntry(const std::string& typedTime, const settings::Settings& s,
                          const std::string& date);

// Whether "Add" may put the entry into the list: fewer than 30 entries, and
// the stored list still fits the buffer the alert test reads it into.
bool DateListHasRoomFor(const std::vector<std::string>& entries, const std::string& entry);

// The bytes to store, the NUL included. The entries are taken in order as
// long as they fit the alert test's buffer; a list loaded from a hand-edited
// value may hold more, and what does not fit is left out.
std::string StoredDateList(const std::vector<std::string>& entries);

// The text with every blank removed, as the alert dialog takes typed times.
std::string WithoutBlanks(const std::string& text);

}  // namespace alerts
