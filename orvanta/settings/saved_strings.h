// The library of saved command strings, stored as the value `Strings`: the
// entries in list order, each followed by "~", with no NUL after the last.
// An empty library is stored as zero bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

constexpr char kSavedStringsValue[] = "Strings";
// A stored value larger than this is not taken.
constexpr uint32_t kSavedStringsReadLimit = 400;
constexpr size_t kMaxSavedStrings = 10;
constexpr size_t kMaxSavedStringLength = 35;
// Ends every entry, so no entry may hold one.
constexpr char kSavedStringEnd = '~';

// The text as an entry can hold it: without "~", at most
// kMaxSavedStringLength characters.
std::string SavedStringEntry(std::string_view text);
// Whether the entry made of the text holds all of it but its "~".
bool FitsSavedString(std::string_view text);

class SavedStrings {
  public:
    // Adds the text at the end, as SavedStringEntry makes it. A full library
    // refuses it and returns false.
    bool Add(std::string_view text);
    // The same for an entry already listed: a value put there by hand or by
    // another tool may hold more than a full library, and every entry of it
    // is shown and kept; only the user's additions stop at the limit.
    void Keep(std::string_view text);
    bool Full() const { return entries_.size() >= kMaxSavedStrings; }
    const std::vector<std::string>& Entries() const { return entries_; }
    // The bytes to store.
    std::string Serialize() const;

  private:
    std::vector<std::string> entries_;
};

struct StoredSavedStrings {
    SavedStrings strings;
    // False when writing `strings` back would lose part of what is stored:
    // the value was too large to take, or held text outside complete
    // entries, or an over-long entry.
    bool takenWhole = true;
};

// The library as read from the stored bytes, whatever they are. `tooLarge`
// says the value did not fit the reader: nothing of it is taken.
StoredSavedStrings ParseSavedStrings(std::string_view stored, bool tooLarge);

}  // namespace settings
