/*
 * Chooses the recorded phrases that announce a minute and turns each into a full path beside the
 * program. SpeakT picks one of two 17-entry tables, and SpeakS decides whether the minute is
 * spoken at all. The hour and the minute then index that table for "time is", the hour word and
 * the minute word. BuildPhrasePath checks a phrase's shape and length before PathBeside joins it
 * to the module's folder.
 */
#include "alerts/speaking_rules.h"

#include <cstring>

#include "settings/settings.h"

namespace alerts {
namespace {

// The same 17 phrases in each voice's folder, in this order: time is, the
// hours one to twelve, then the minute words of :00, :15, :30 and :45.
constexpr size_t kPhraseCount = 17;
constexpr const char* kMalePhrases[kPhraseCount] = {
    "\\male\\timeis.wav",    "\\male\\one.wav",    "\\male\\two.wav",     "\\male\\three.wav",
    "\\male\\four.wav",      "\\male\\five.wav",   "\\male\\six.wav",     "\\male\\seven.wav",
    "\\male\\eight.wav",     "\\male\\nine.wav",   "\\male\\ten.wav",     "\\male\\eleven.wav",
    "\\male\\twelve.wav",    "\\male\\oclock.wav", "\\male\\fifteen.wav", "\\male\\thirty.wav",
    "\\male\\fortyfive.wav",
};
constexpr const char* kFemalePhrases[kPhraseCount] = {
    "\\female\\timeis.wav", "\\female\\one.wav",       "\\female\\two.wav",
    "\\female\\three.wav",  "\\female\\four.wav",      "\\female\\five.wav",
    "\\female\\six.wav",    "\\female\\seven.wav",     "\\female\\eight.wav",
    "\\female\\nine.wav",   "\\female\\ten.wav",       "\\female\\eleven.wav",
    "\\female\\twelve.wav", "\\female\\oclock.wav",    "\\female\\fifteen.wav",
    "\\female\\thirty.wav", "\\female\\fortyfive.wav",
};
// Index 0 is "time is" and 1 to 12 are the hour words, so an hour's index equals its number.
constexpr size_t kTimeIs = 0;
constexpr size_t kOClock = 13;
constexpr unsigned kMinutesPerWord = 15;

const char* const* PhrasesOf(uint32_t speakT) {
    switch (speakT) {
        case settings::kMaleVoice:
            return kMalePhrases;
        case settings::kFemaleVoice:
            return kFemalePhrases;
        default:
            // Any other SpeakT yields nullptr, which the callers take as the clock being silent.
            return nullptr;
    }
}

bool IsAnnouncedMinute(unsigned minute, uint32_t speakS) {
    // Minute 0 is announced in every mode, the each-hour mode included.
    if (minute == 0) return true;
    switch (speakS) {
        case settings::kSpeakEachHour:
            return false;
        case settings::kSpeakEachHalfHour:
            return minute == 30;
        default:
            // Any SpeakS other than each hour or each half hour announces the quarters.
            return minute == 15 || minute == 30 || minute == 45;
    }
}

// The 12-hour clock's hour, whatever the clock's own format: 0 and 12 are
// twelve, 13 is one.
size_t HourWord(unsigned hour) {
    const unsigned twelveHour = hour % 12;
    // Example: hour 0 gives 12, hour 12 gives 12, hour 13 gives 1.
    return twelveHour == 0 ? 12 : twelveHour;
}

// Announced minutes are 0, 15, 30 and 45, whose words follow o'clock.
size_t MinuteWord(unsigned minute) {
    // Example: 45 / 15 = 3 gives index 16, fortyfive; 0 gives 13, oclock. Only announced minutes
    // reach this, since AnnouncementPhrases checks first.
    return kOClock + minute / kMinutesPerWord;
}

}  // namespace

bool SpeaksWithVoice(uint32_t speakT) {
    return PhrasesOf(speakT) != nullptr;
}

std::vector<const char*> AnnouncementPhrases(SpokenMoment moment, uint32_t speakS,
                                             uint32_t speakT) {
    const char* const* phrases = PhrasesOf(speakT);
    if (!phrases || !IsAnnouncedMinute(moment.minute, speakS)) return {};
    return {phrases[kTimeIs], phrases[HourWord(moment.hour)], phrases[MinuteWord(moment.minute)]};
}

std::vector<const char*> VoicePhrases(uint32_t speakT) {
    const char* const* phrases = PhrasesOf(speakT);
    if (!phrases) return {};
    // The vector holds pointers to the string literals, which have static storage and outlive it.
    return {phrases, phrases + kPhraseCount};
}

bool BuildPhrasePath(const char* modulePath, size_t modulePathLength, const char* phrase,
                     char (&path)[kPhrasePathSize]) {
    // The phrase begins with the "\" that PathBeside puts after the folder.
    if (phrase[0] != '\\' || std::strlen(phrase) > kLongestPhrase) return false;
    return orvanta::PathBeside(modulePath, modulePathLength, phrase + 1, path, kPhrasePathSize);
}

}  // namespace alerts
