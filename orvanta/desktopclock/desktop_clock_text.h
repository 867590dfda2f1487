// What the desktop clock shows: which command string it renders, and the
// part of its clock string that becomes the letters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace desktopclock {

// The command string for DTCtype: 0 the user's layout, 1 the time, 2 the
// free memory, 3 month, date and time. Null for any other type: then the
// clock string is not rebuilt and keeps what it holds.
const char* CommandStringOf(uint32_t textType, const char* layout);

// The clock string without its first three and last two characters, so one
// leading and two trailing margin spaces stay around the letters. A string
// too short for that gives empty text. Reads at most bufferSize bytes.
std::string_view LetterText(const char* clockString, size_t bufferSize);

// The text with every digit replaced by the given one. The clock fits its
// letters to the text with every digit the widest, so that their height
// does not change with the minutes.
std::string WithEveryDigitAs(std::string_view text, char digit);

// The letters' height (in the font's sign convention) for text that is
// `measured` pixels wide at the chosen height to fit `width` pixels: the
// chosen height where it fits, else the height scaled down in proportion,
// but never below `smallest` (in magnitude), where the text is cut instead.
long FittedHeight(long chosen, int measured, int width, long smallest);

// What the letters' region is made from: the text, the font (by the version
// that changes with it), the alignment (DTPlace) and the size of the box
// the letters are drawn in.
struct LetterSource {
    std::string_view text;
    uint32_t fontVersion;
    uint32_t place;
    int width;
    int height;
};

// The source of the region in use, so the region is made again only when
// something it is made from has changed.
class KeptLetterSource {
  public:
    // True when nothing is kept yet or the source differs from the kept
    // one; the new source is kept then, its text copied.
    bool TakeIfChanged(const LetterSource& source);

  private:
    bool kept_ = false;
    std::string text_;
    LetterSource source_ = {};
};

}  // namespace desktopclock
