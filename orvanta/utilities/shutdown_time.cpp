/*
 * Fills STime from the shutdown dialog's typed time, always clearing the whole field first.
 */
#include "utilities/shutdown_time.h"

#include <cstring>

namespace utilities {
namespace {

// The limit of 8 against an 11-byte field leaves room for the NUL.
static_assert(sizeof settings::Settings::STime > kTypedShutdownTimeLimit,
              "a typed time and its NUL fit the field");

}  // namespace

void BlankShutdownTime(settings::Settings& s) {
    std::memset(s.STime, 0, sizeof s.STime);
}

void SetShutdownTimeWithoutBlanks(settings::Settings& s, const char* typed) {
    BlankShutdownTime(s);
    size_t length = 0;
    // Reads at most the limit; "9 30 PM" is stored as "930PM".
    for (size_t i = 0; i < kTypedShutdownTimeLimit && typed[i] != '\0'; ++i) {
        if (typed[i] != ' ') s.STime[length++] = typed[i];
    }
}

void SetShutdownTimeAsTyped(settings::Settings& s, const char* typed) {
    BlankShutdownTime(s);
    std::memcpy(s.STime, typed, strnlen(typed, kTypedShutdownTimeLimit));
}

}  // namespace utilities
