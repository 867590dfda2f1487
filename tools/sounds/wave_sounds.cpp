/*
 * Builds the program's three WAVE resources as byte vectors and parses WAVE files back. Each
 * generator fills a sample buffer frame by frame for the frame count fixed in its WaveFormat, then
 * WaveFile prefixes the 44-byte RIFF header worked out from that format. Both readers go through
 * FindPcmData, which walks the chunk list and gives the PCM format, with its frame count filled
 * in, and the offset of the data chunk's body. Every multi-byte field is little-endian, written
 * byte by byte and read back the same way.
 */
#include "wave_sounds.h"

#include <cmath>
#include <cstring>
#include <string>

namespace sounds {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Low byte first; bits above 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// The RIFF size counts everything after its own field: 4 for "WAVE", 24 for the fmt chunk and 8
// for the data chunk header, hence 36 plus the samples. For the alert tone, 2 channels of 16 bits
// give a block align of 4, a byte rate of 44,100 and 13,440 data bytes.
std::vector<uint8_t> WaveFile(const WaveFormat& f, const std::vector<uint8_t>& samples) {
    const uint32_t blockAlign = f.channels * f.bitsPerSample / 8;
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, static_cast<uint32_t>(36 + samples.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, f.channels);
    Put32(out, f.sampleRate);
    Put32(out, f.sampleRate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, f.bitsPerSample);
    PutTag(out, "data");
    Put32(out, static_cast<uint32_t>(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

// Centred on 128, so -1 gives 1, 0 gives 128 and 1 gives 255; out-of-range values are clamped
// first.
uint8_t Unsigned8(double v) {  // -1 ... 1 to 8-bit PCM
    const double clamped = v < -1 ? -1 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(std::lround(128 + clamped * 127));
}

uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened to uint32_t before the shift by 24, so values of 128 and above
    // cannot go through a signed int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

// A full-scale sine of 861 Hz (28.125 degrees a sample at 11025 per
// second) for 0.151 s, then silence: looped, a steady beep and pause.
std::vector<uint8_t> AlertTone700() {
    const WaveFormat f{2, 11025, 16, 3360};
    // 0.151 s at 11025 frames a second rounds to 1665 tone frames, leaving 1695 silent frames of
    // the 3360.
    const uint32_t toneFrames = static_cast<uint32_t>(std::lround(0.151 * f.sampleRate));
    std::vector<uint8_t> samples;
    for (uint32_t i = 0; i < f.frames; ++i) {
        const double v = i < toneFrames ? std::sin(i * 28.125 * kPi / 180.0) : 0.0;
        const auto s = static_cast<int16_t>(std::lround(v * 32767));
        Put16(samples, static_cast<uint16_t>(s));  // left
        Put16(samples, static_cast<uint16_t>(s));  // right
    }
    return WaveFile(f, samples);
}

// A camera shutter: two short bursts of decaying noise.
std::vector<uint8_t> CaptureClick800() {
    const WaveFormat f{1, 11025, 8, 5480};
    uint32_t noise = 0x12345678;
    std::vector<uint8_t> samples;
    for (uint32_t i = 0; i < f.frames; ++i) {
        // A linear congruential step; the fixed seed makes the noise, and so the file, the same on
        // every run.
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits over 2^24 lie in 0 up to 1, mapped to -1 up to 1.
        const double white = (noise >> 8) / double(1 << 24) * 2 - 1;
        const double t = double(i) / f.sampleRate;
        const double second = t - 0.12;
        double envelope = std::exp(-t * 60);
        // The second burst starts at 0.12 s, frame 1323, and decays more slowly than the first.
        if (second > 0) envelope += 0.8 * std::exp(-second * 45);
        samples.push_back(Unsigned8(white * envelope * 0.9));
    }
    return WaveFile(f, samples);
}

// A short two-note chime, rising.
std::vector<uint8_t> CopyChime900() {
    const WaveFormat f{1, 44100, 8, 16935};
    std::vector<uint8_t> samples;
    for (uint32_t i = 0; i < f.frames; ++i) {
        const double t = double(i) / f.sampleRate;
        const bool first = t < 0.12;
        const double start = first ? 0 : 0.12;
        const double frequency = first ? 1318.5 : 1760.0;
        // Each note rises linearly to full level over 1/400 s, about 110 frames at 44100, from its
        // own start time.
        const double attack = std::fmin(1.0, (t - start) * 400);
        const double envelope = attack * std::exp(-(t - start) * (first ? 25 : 12));
        samples.push_back(Unsigned8(0.8 * envelope * std::sin(2 * kPi * frequency * (t - start))));
    }
    return WaveFile(f, samples);
}

namespace {

// The format of a PCM WAVE file and where its samples begin.
struct PcmData {
    WaveFormat format;
    size_t offset;
};

std::optional<PcmData> FindPcmData(const std::vector<uint8_t>& file) {
    auto tagAt = [&](size_t at, const char* tag) {
        return file.size() >= at + 4 && std::memcmp(file.data() + at, tag, 4) == 0;
    };
    // 44 bytes is the smallest file with a RIFF header and fmt and data chunk headers.
    if (file.size() < 44 || !tagAt(0, "RIFF") || !tagAt(8, "WAVE")) return std::nullopt;
    std::optional<WaveFormat> format;
    for (size_t at = 12; at + 8 <= file.size();) {
        const uint32_t size = Read32(file, at + 4);
        const size_t body = at + 8;
        // Body is at most the file size here, so the subtraction cannot wrap, and a chunk claiming
        // more bytes than remain rejects the whole file.
        if (size > file.size() - body) return std::nullopt;
        // Only a format tag of 1, PCM, is taken; channels, sample rate and bits per sample sit at
        // body offsets 2, 4 and 14, and a later fmt chunk replaces an earlier one.
        if (tagAt(at, "fmt ") && size >= 16 && Read16(file, body) == 1) {
            format = WaveFormat{Read16(file, body + 2), Read32(file, body + 4),
                                Read16(file, body + 14), 0};
        } else if (tagAt(at, "data") && format) {
            const uint32_t frameBytes = format->channels * format->bitsPerSample / 8;
            if (frameBytes == 0) return std::nullopt;
            // Rounds down, so a trailing partial frame is not counted.
            format->frames = size / frameBytes;
            return PcmData{*format, body};
        }
        // Chunk bodies are padded to an even length, so a 7-byte body moves on by 8.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<WaveFormat> ReadWaveFormat(const std::vector<uint8_t>& file) {
    const auto data = FindPcmData(file);
    if (!data) return std::nullopt;
    return data->format;
}

std::optional<std::vector<int16_t>> ReadMono16Samples(const std::vector<uint8_t>& file) {
    const auto data = FindPcmData(file);
    if (!data || data->format.channels != 1 || data->format.bitsPerSample != 16) {
        return std::nullopt;
    }
    // Frames was computed from the data chunk's checked size, so every read below lies inside the
    // file.
    std::vector<int16_t> samples(data->format.frames);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Stored values of 32768 and above become negative samples.
        samples[i] = static_cast<int16_t>(Read16(file, data->offset + 2 * i));
    }
    return samples;
}

}  // namespace sounds
