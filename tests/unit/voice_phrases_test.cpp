// The speaking clock's recorded phrases as committed: every phrase the
// program can play is there, a small PCM WAVE of a spoken word's length, and
// the two voices can be told apart by ear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "alerts/speaking_rules.h"
#include "settings/settings.h"
#include "wave_sounds.h"

namespace {

constexpr uint32_t kVoices[] = {settings::kMaleVoice, settings::kFemaleVoice};

// Runs with the source tree as the working directory; "\male\one.wav" is
// committed as orvanta/resources/voices/male/one.wav.
std::vector<uint8_t> ReadPhraseFile(const std::string& relativePhrase) {
    std::string path = "orvanta/resources/voices" + relativePhrase;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fundamental frequency of each voiced stretch of speech, by
// autocorrelation over 40 ms windows: the shortest period between 60 and
// 400 Hz that repeats nearly as well as the best one, so that twice the
// period does not pass for the voice's own.
std::vector<double> PitchesOf(const std::vector<int16_t>& samples, uint32_t sampleRate) {
    const size_t window = sampleRate / 25;
    const size_t shortestPeriod = sampleRate / 400;
    const size_t longestPeriod = sampleRate / 60;
    auto energy = [&](size_t from, size_t count) {
        double sum = 0;
        for (size_t i = from; i < from + count; ++i) sum += double(samples[i]) * samples[i];
        return sum;
    };
    double loudest = 0;
    for (size_t at = 0; at + window <= samples.size(); at += window / 2) {
        loudest = std::max(loudest, energy(at, window));
    }
    std::vector<double> pitches;
    for (size_t at = 0; at + window + longestPeriod <= samples.size(); at += window / 2) {
        if (energy(at, window) < loudest / 10) continue;  // pauses and breath
        std::vector<double> similarity(longestPeriod + 1, 0);
        for (size_t lag = shortestPeriod; lag <= longestPeriod; ++lag) {
            double product = 0;
            for (size_t i = at; i < at + window; ++i)
                product += double(samples[i]) * samples[i + lag];
            similarity[lag] = product / std::sqrt(energy(at, window) * energy(at + lag, window));
        }
        const double best = *std::max_element(similarity.begin(), similarity.end());
        if (best < 0.6) continue;  // unvoiced: no period repeats
        for (size_t lag = shortestPeriod; lag <= longestPeriod; ++lag) {
            if (similarity[lag] >= 0.9 * best) {
                pitches.push_back(double(sampleRate) / lag);
                break;
            }
        }
    }
    return pitches;
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Every phrase the program plays, as a small mono 16-bit WAVE of 22,050
// samples a second or fewer, lasting as long as a spoken word.
TEST(VoicePhrases, EachPhraseIsAShortSmallPcmWave) {
    for (const uint32_t voice : kVoices) {
        for (const char* phrase : alerts::VoicePhrases(voice)) {
            SCOPED_TRACE(phrase);
            const std::vector<uint8_t> file = ReadPhraseFile(phrase);
            ASSERT_FALSE(file.empty()) << "missing";
            const auto format = sounds::ReadWaveFormat(file);
            ASSERT_TRUE(format.has_value()) << "not a PCM WAVE file";
            EXPECT_EQ(format->channels, 1);
            EXPECT_EQ(format->bitsPerSample, 16);
            EXPECT_LE(format->sampleRate, 22050u);
            const double seconds = double(format->frames) / format->sampleRate;
            EXPECT_GE(seconds, 0.2);
            EXPECT_LE(seconds, 2.0);
        }
    }
}

// The female voice speaks clearly higher than the male one.
TEST(VoicePhrases, TheFemaleVoiceIsHigherThanTheMaleVoice) {
    double medianPitch[2] = {};
    for (size_t v = 0; v < 2; ++v) {
        std::vector<double> pitches;
        for (const char* phrase : alerts::VoicePhrases(kVoices[v])) {
            const std::vector<uint8_t> file = ReadPhraseFile(phrase);
            const auto format = sounds::ReadWaveFormat(file);
            const auto samples = sounds::ReadMono16Samples(file);
            ASSERT_TRUE(format && samples) << phrase;
            const std::vector<double> found = PitchesOf(*samples, format->sampleRate);
            pitches.insert(pitches.end(), found.begin(), found.end());
        }
        ASSERT_GE(pitches.size(), 17u) << "voiced speech in voice " << kVoices[v];
        medianPitch[v] = Median(pitches);
    }
    EXPECT_GT(medianPitch[1], 1.4 * medianPitch[0])
        << "male " << medianPitch[0] << " Hz, female " << medianPitch[1] << " Hz";
}

}  // namespace
