/*
 * Converts the saved-strings library between its entries and the stored bytes. SavedStringEntry
 * trims text to what one entry can hold, and Serialize ends each entry with "~". ParseSavedStrings
 * splits the stored bytes back into entries and records whether anything stored would be lost on
 * rewrite.
 */
#include "settings/saved_strings.h"

#include <algorithm>

namespace settings {
namespace {

// Stored text ends at its first NUL; only NULs may follow it.
bool OnlyNulsFrom(std::string_view stored, size_t from) {
    return stored.find_first_not_of('\0', from) == std::string_view::npos;
}

}  // namespace

std::string SavedStringEntry(std::string_view text) {
    std::string entry;
    for (char c : text) {
        // The limit counts kept characters, so dropped "~" do not use it up. Text of 40 plain
        // characters keeps its first 35.
        if (entry.size() == kMaxSavedStringLength) break;
        if (c != kSavedStringEnd) entry.push_back(c);
    }
    return entry;
}

bool FitsSavedString(std::string_view text) {
    const auto ends = static_cast<size_t>(std::count(text.begin(), text.end(), kSavedStringEnd));
    // Each "~" is removed from the entry, so it does not count. For example, 36 characters that
    // include one "~" still fit.
    return text.size() - ends <= kMaxSavedStringLength;
}

bool SavedStrings::Add(std::string_view text) {
    if (Full()) return false;
    Keep(text);
    return true;
}

void SavedStrings::Keep(std::string_view text) {
    entries_.push_back(SavedStringEntry(text));
}

std::string SavedStrings::Serialize() const {
    std::string bytes;
    for (const std::string& entry : entries_) {
        bytes += entry;
        bytes += kSavedStringEnd;
    }
    return bytes;
}

StoredSavedStrings ParseSavedStrings(std::string_view stored, bool tooLarge) {
    StoredSavedStrings result;
    if (tooLarge) {
        result.takenWhole = false;
        return result;
    }
    // When there is no NUL, find returns npos and min turns it into the whole size.
    const size_t textEnd = std::min(stored.find('\0'), stored.size());
    const std::string_view text = stored.substr(0, textEnd);
    size_t start = 0;
    // Each "~" closes one entry. Text after the last "~" never becomes an entry.
    for (size_t end = text.find(kSavedStringEnd); end != std::string_view::npos;
         end = text.find(kSavedStringEnd, start)) {
        const std::string_view entry = text.substr(start, end - start);
        start = end + 1;
        // The entry is still kept, trimmed by Keep to 35 characters, but a rewrite would lose its
        // tail.
        if (entry.size() > kMaxSavedStringLength) result.takenWhole = false;
        result.strings.Keep(entry);
    }
    // For "a~bb~c", the entries are "a" and "bb", and start stops at 5. Since 5 is less than 6,
    // the "c" would be lost and takenWhole becomes false.
    if (start < text.size() || !OnlyNulsFrom(stored, textEnd)) result.takenWhole = false;
    return result;
}

}  // namespace settings
