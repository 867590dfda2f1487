/*
 * Converts the alert date list between its stored bytes and the vector of entries the alert dialog
 * edits. Stored bytes are split into entries at each "~". A new entry is built from the typed
 * time, the AM/PM choice and the date, and is added only if the list still has room. The vector is
 * then written back as stored bytes. The room check and the written form are both sized against
 * kDateListSize, so the alert test's buffer always holds the result.
 */
#include "alerts/alert_date_list.h"

#include <algorithm>
#include <cstring>

#include "alerts/alert_rules.h"

namespace alerts {
namespace {

constexpr char kEntryEnd = '~';

std::string Without(std::string text, char removed) {
    text.erase(std::remove(text.begin(), text.end(), removed), text.end());
    return text;
}

// An entry and its "~".
size_t StoredSizeOf(const std::string& entry) {
    return entry.size() + 1;
}

// Every entry with its "~", and the NUL.
size_t StoredSizeOf(const std::vector<std::string>& entries) {
    size_t size = 1;
    for (const std::string& entry : entries) size += StoredSizeOf(entry);
    return size;
}

}  // namespace

std::vector<std::string> DateListEntries(const char* list, size_t size) {
    // A NUL inside the first size bytes ends the list early; without one, all size bytes are
    // scanned.
    if (const void* nul = std::memchr(list, '\0', size)) {
        size = static_cast<size_t>(static_cast<const char*>(nul) - list);
    }
    std::vector<std::string> entries;
    size_t start = 0;
    for (size_t i = 0; i < size; ++i) {
        // Only a "~" closes an entry, so text after the last one never reaches emplace_back: "a~b"
        // gives just "a".
        if (list[i] != kEntryEnd) continue;
        entries.emplace_back(list + start, i - start);
        start = i + 1;
    }
    return entries;
}

std::string DateListEntry(const std::string& typedTime, const settings::Settings& s,
                          const std::string& date) {
    std::string suffix;
    if (s.HFormat == settings::kTwelveHourClock)
        suffix = s.IBflag == settings::kAmChosen ? "AM" : "PM";
    // Blanks are removed from the typed time only, and "~" is removed from the whole result, the
    // date included.
    return Without(WithoutBlanks(typedTime) + suffix + ";" + date, kEntryEnd);
}

bool DateListHasRoomFor(const std::vector<std::string>& entries, const std::string& entry) {
    // Example: 29 entries of 17 characters store 29*18+1 = 523 bytes; one more 17-character entry
    // adds 18, and 541 <= 2100 with 29 < 30, so it fits.
    return entries.size() < kMaxDateListEntries &&
           StoredSizeOf(entries) + StoredSizeOf(entry) <= kDateListSize;
}

std::string StoredDateList(const std::vector<std::string>& entries) {
    std::string stored;
    for (const std::string& entry : entries) {
        // The +1 reserves the closing NUL, so the result never passes kDateListSize. The loop
        // breaks rather than continues, so no entry after the first one that does not fit is kept,
        // however short.
        if (stored.size() + StoredSizeOf(entry) + 1 > kDateListSize) break;
        stored += entry;
        stored += kEntryEnd;
    }
    stored += '\0';
    return stored;
}

std::string WithoutBlanks(const std::string& text) {
    return Without(text, ' ');
}

}  // namespace alerts
