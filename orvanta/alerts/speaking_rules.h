// What the speaking clock says and where its recorded phrases are: the
// minutes it announces, the words of one announcement and the full path of
// each phrase beside the program. No system calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "program/module_path.h"

namespace alerts {

// The moment an announcement speaks of, taken from one snapshot.
struct SpokenMoment {
    unsigned hour;  // 0 to 23
    unsigned minute;
};

// Whether SpeakT names a voice, i.e. the speaking clock is on.
bool SpeaksWithVoice(uint32_t speakT);

// The relative paths of the phrases that announce the moment, in the order
// they are played: "time is", the hour on the 12-hour clock, then the
// minute's word. Empty when SpeakT names no voice or SpeakS does not announce
// this minute (0 each hour, 1 each half hour, anything else each quarter).
std::vector<const char*> AnnouncementPhrases(SpokenMoment moment, uint32_t speakS, uint32_t speakT);

// Every relative phrase path of a voice (17 each), "\male\timeis.wav" first.
std::vector<const char*> VoicePhrases(uint32_t speakT);

// Room for the whole module path and the longest relative phrase with its NUL.
constexpr size_t kLongestPhrase = sizeof "\\female\\fortyfive.wav" - 1;
constexpr size_t kPhrasePathSize = orvanta::kModulePathSize + kLongestPhrase + 1;

// The phrase's full path: the module path up to its last "\", then the
// relative phrase, which begins with "\". modulePathLength is what
// GetModuleFileNameA returned. False, with nothing written, when that path
// was cut short (it filled the whole module path buffer) or has no "\": a
// silent clock is better than a wrong file.
bool BuildPhrasePath(const char* modulePath, size_t modulePathLength, const char* phrase,
                     char (&path)[kPhrasePathSize]);

}  // namespace alerts
