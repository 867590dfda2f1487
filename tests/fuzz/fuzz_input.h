// What every harness shares: a reader that takes the fuzzer's bytes as the
// numbers and texts it needs, and a check that stops the run with its reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// A broken property is a finding like a crash: say which, then abort so that
// libFuzzer keeps the input and the replay test fails.
#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)

// Reads the input from the front; past its end every read gives zeros.
class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}

    bool AtEnd() const { return at_ >= end_; }

    uint8_t Byte() { return at_ < end_ ? *at_++ : 0; }

    uint16_t U16() { return static_cast<uint16_t>(Byte() | Byte() << 8); }

    uint32_t U32() { return static_cast<uint32_t>(U16()) | static_cast<uint32_t>(U16()) << 16; }

    uint64_t U64() { return static_cast<uint64_t>(U32()) | static_cast<uint64_t>(U32()) << 32; }

    // A setting as stored: mostly one of its few meaningful values, and from
    // a high first byte on any 32-bit number, so both kinds are reached.
    uint32_t Setting() {
        const uint8_t first = Byte();
        return first < 0xF0 ? first % 8 : U32();
    }

    // A text of up to `most` bytes, its length taken first.
    std::string Text(size_t most) {
        const size_t length = Byte() % (most + 1);
        std::string text;
        for (size_t i = 0; i < length && at_ < end_; ++i) text += static_cast<char>(*at_++);
        return text;
    }

    // Everything not read yet.
    std::string Rest() {
        std::string rest(reinterpret_cast<const char*>(at_), static_cast<size_t>(end_ - at_));
        at_ = end_;
        return rest;
    }

  private:
    const uint8_t* at_;
    const uint8_t* end_;
};
