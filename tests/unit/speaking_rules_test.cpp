/*
 * Tests how a moment and the SpeakS and SpeakT settings become the list of wave files the speaking
 * clock plays, which voice folders exist, and how a phrase's full path is built from the program's
 * own path. Said copies each announcement into a vector of strings so it can be compared and
 * printed. ModulePath reproduces the buffer and length that the path builder receives.
 */
#include "alerts/speaking_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Phrases = std::vector<std::string>;

// Copies whatever range AnnouncementPhrases returns into a vector so EXPECT_EQ can compare it with
// the expected list and print both sides.
Phrases Said(unsigned hour, unsigned minute, uint32_t speakS, uint32_t speakT) {
    const auto phrases = alerts::AnnouncementPhrases({hour, minute}, speakS, speakT);
    return {phrases.begin(), phrases.end()};
}

// Which minutes each SpeakS announces, the 12-hour hour word whatever the
// hour, the minute words, and the voice's folder.
TEST(SpeakingRules, AnnouncementsByMomentAndSettings) {
    // SpeakS 0 speaks only on the hour and 1 on the hour and the half hour. Any other value speaks
    // at every quarter. The hour word is on a 12-hour clock: hours 0 and 12 both say "twelve", 13
    // says "one" and 23 says "eleven".
    const struct {
        unsigned hour, minute;
        uint32_t speakS, speakT;
        Phrases said;
    } cases[] = {
        {15, 0, 0, 1, {"\\male\\timeis.wav", "\\male\\three.wav", "\\male\\oclock.wav"}},
        {15, 15, 0, 1, {}},
        {15, 30, 0, 1, {}},
        {15, 30, 1, 1, {"\\male\\timeis.wav", "\\male\\three.wav", "\\male\\thirty.wav"}},
        {15, 15, 1, 1, {}},
        {15, 45, 1, 1, {}},
        {15, 0, 1, 2, {"\\female\\timeis.wav", "\\female\\three.wav", "\\female\\oclock.wav"}},
        {15, 15, 2, 2, {"\\female\\timeis.wav", "\\female\\three.wav", "\\female\\fifteen.wav"}},
        {0, 30, 2, 1, {"\\male\\timeis.wav", "\\male\\twelve.wav", "\\male\\thirty.wav"}},
        {12, 45, 2, 1, {"\\male\\timeis.wav", "\\male\\twelve.wav", "\\male\\fortyfive.wav"}},
        {0, 0, 0, 2, {"\\female\\timeis.wav", "\\female\\twelve.wav", "\\female\\oclock.wav"}},
        {12, 0, 0, 1, {"\\male\\timeis.wav", "\\male\\twelve.wav", "\\male\\oclock.wav"}},
        {13, 15, 2, 1, {"\\male\\timeis.wav", "\\male\\one.wav", "\\male\\fifteen.wav"}},
        {23, 45, 2, 2, {"\\female\\timeis.wav", "\\female\\eleven.wav", "\\female\\fortyfive.wav"}},
        {11, 0, 2, 1, {"\\male\\timeis.wav", "\\male\\eleven.wav", "\\male\\oclock.wav"}},
        // Any SpeakS but 0 and 1 speaks each quarter hour.
        {7, 45, 7, 1, {"\\male\\timeis.wav", "\\male\\seven.wav", "\\male\\fortyfive.wav"}},
        {7, 15, 7, 2, {"\\female\\timeis.wav", "\\female\\seven.wav", "\\female\\fifteen.wav"}},
        {7, 16, 7, 1, {}},
        {7, 14, 2, 1, {}},
        {7, 59, 2, 1, {}},
        {7, 1, 2, 1, {}},
        // Only SpeakT 1 and 2 have a voice.
        {15, 0, 0, 0, {}},
        {15, 0, 2, 3, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Said(c.hour, c.minute, c.speakS, c.speakT), c.said)
            << c.hour << ":" << c.minute << " SpeakS " << c.speakS << " SpeakT " << c.speakT;
    }
}

TEST(SpeakingRules, EachVoiceHasSeventeenPhrasesInItsFolder) {
    // SpeakT 1 uses the male folder and 2 the female one; every phrase must begin with that folder
    // and be no longer than kLongestPhrase.
    for (const auto& [speakT, folder] : {std::pair{1u, "\\male\\"}, std::pair{2u, "\\female\\"}}) {
        const auto phrases = alerts::VoicePhrases(speakT);
        ASSERT_EQ(phrases.size(), 17u);
        for (const char* phrase : phrases) {
            EXPECT_EQ(std::string(phrase).find(folder), 0u) << phrase;
            EXPECT_LE(std::string(phrase).size(), alerts::kLongestPhrase) << phrase;
        }
    }
    EXPECT_TRUE(alerts::VoicePhrases(0).empty());
    EXPECT_FALSE(alerts::SpeaksWithVoice(0));
    EXPECT_TRUE(alerts::SpeaksWithVoice(1));
    EXPECT_TRUE(alerts::SpeaksWithVoice(2));
    EXPECT_FALSE(alerts::SpeaksWithVoice(3));
}

// The module path as GetModuleFileNameA leaves it in its 128-byte buffer.
struct ModulePath {
    char text[orvanta::kModulePathSize] = {};
    size_t length = 0;

    explicit ModulePath(const std::string& path) {
        // std::string::copy writes at most sizeof text characters and adds no terminator; for
        // shorter paths the zeroed array supplies it.
        length = path.copy(text, sizeof text);
        // A path that does not fit fills the buffer, cut, and the length says so.
        if (length == sizeof text) text[sizeof text - 1] = '\0';
    }
};

TEST(SpeakingRules, PhrasePathReplacesTheProgramFileName) {
    // "C:\" is 3 characters, plus 112 and the 12 of "\Orvanta.exe", which makes 127: the longest
    // path that fits with its terminator.
    const std::string folder = "C:\\" + std::string(112, 'd');
    const std::string longestFitting = folder + "\\Orvanta.exe";
    ASSERT_EQ(longestFitting.size(), orvanta::kModulePathSize - 1);
    const struct {
        std::string module;
        const char* phrase;
        std::string path;  // empty: no path, the clock stays silent
    } cases[] = {
        {"C:\\Tools\\clock.exe", "\\male\\timeis.wav", "C:\\Tools\\male\\timeis.wav"},
        {"C:\\clock.exe", "\\female\\fortyfive.wav", "C:\\female\\fortyfive.wav"},
        {longestFitting, "\\female\\fortyfive.wav", folder + "\\female\\fortyfive.wav"},
        // Cut by GetModuleFileNameA: the folder may be cut too.
        {longestFitting + "x", "\\male\\one.wav", ""},
        {std::string(300, 'x') + "\\Orvanta.exe", "\\male\\one.wav", ""},
        {"clock.exe", "\\male\\one.wav", ""},
        {"", "\\male\\one.wav", ""},
    };
    // As the cases show, the built path keeps the module path up to its last backslash and puts
    // the phrase after it; a cut path, one without a backslash, or an empty one gives no path.
    for (const auto& c : cases) {
        const ModulePath module(c.module);
        char path[alerts::kPhrasePathSize];
        // For a 128-character module, length is 128 while text holds only 127 characters, and that
        // mismatch marks the path as cut.
        const bool built = alerts::BuildPhrasePath(module.text, module.length, c.phrase, path);
        EXPECT_EQ(built, !c.path.empty()) << c.module.size() << " bytes: " << c.module;
        if (built) {
            EXPECT_EQ(std::string(path), c.path);
        }
    }
}

}  // namespace
