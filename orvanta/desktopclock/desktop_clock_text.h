// What the desktop clock shows: which command string it renders, and the
// part of its clock string that becomes the letters.
#pragma once

#include <cstddef>
#include <cstdint>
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

}  // namespace desktopclock
