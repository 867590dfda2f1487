// The title stamp and unstamp as the caption painter runs them, tick after
// tick, on a window that keeps whatever title it is given: a read of at most
// the painter's buffer, the stamp, a write only when the title changes. The
// clock comes from the first bytes, the window's own title from the rest.
// Marker-like text in a title is taken as a marker by the rules themselves
// (any tilde after five spaces), so what follows from that is not flagged;
// what is checked is that titles stay bounded and settle.
#include <string>

#include "caption/title_text.h"
#include "fuzz_input.h"

namespace {

using caption::kGlassMarker;
using caption::kGlassMarkerLength;

// The painter's read: a buffer of this many units holds one unit fewer.
std::u16string Read(const std::u16string& title, size_t bufferUnits) {
    return title.substr(0, bufferUnits - 1);
}

std::u16string Units(const std::string& bytes) {
    std::u16string units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                       static_cast<uint8_t>(bytes[i + 1]) << 8);
    }
    return units;
}

// One tick in glass mode; true when it wrote the title.
bool StampTick(std::u16string& title, const std::u16string& clock) {
    const std::u16string stamped =
        caption::StampTitle(Read(title, caption::kStampReadBuffer), clock);
    if (stamped == title) return false;
    title = stamped;
    return true;
}

// One tick in painted mode: the stamp goes, a long title is shortened.
void PaintTick(std::u16string& title) {
    if (auto unstamped = caption::RemoveStamp(Read(title, caption::kUnstampReadBuffer))) {
        FUZZ_CHECK(unstamped->find(kGlassMarker, 0, kGlassMarkerLength) == std::u16string::npos);
        title = *unstamped;
    }
    if (auto shortened = caption::ShortenLongTitle(Read(title, caption::kShortenReadBuffer))) {
        FUZZ_CHECK(shortened->size() < caption::kLongTitle);
        title = *shortened;
    }
}

// A stamped title never holds more than what the stamp read, the marker and
// the clock.
size_t MostStamped(const std::u16string& clock) {
    return caption::kStampReadBuffer - 1 + kGlassMarkerLength + clock.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    // The clock string always carries its margins.
    const std::u16string clock = u"    " + Units(in.Text(2 * 80)) + u"    ";
    std::u16string title = Units(in.Rest());

    // Switching windows stamps a title and takes the stamp out again: a title
    // that held no marker comes back exactly as it was read, never longer.
    const std::u16string read = Read(title, caption::kStampReadBuffer);
    if (read.find(kGlassMarker, 0, kGlassMarkerLength) == std::u16string::npos) {
        const auto back = caption::RemoveStamp(
            Read(caption::StampTitle(read, clock), caption::kUnstampReadBuffer));
        FUZZ_CHECK(back && *back == read);
    }

    // With a steady clock the title settles within a few ticks: the painter
    // must not rewrite it at every tick for ever.
    int writes = 0;
    for (int tick = 0; tick < 6; ++tick) {
        if (StampTick(title, clock)) ++writes;
        FUZZ_CHECK(title.size() <= MostStamped(clock));
    }
    FUZZ_CHECK(writes <= 3);
    FUZZ_CHECK(!StampTick(title, clock));

    // The clock moves on every tick: the title stays bounded.
    std::u16string moving = clock;
    for (int tick = 0; tick < 4; ++tick) {
        moving += u'0' + tick;
        StampTick(title, moving);
        FUZZ_CHECK(title.size() <= MostStamped(moving));
    }

    // Back to painted mode: the stamp goes and the title settles too.
    PaintTick(title);
    const std::u16string painted = title;
    PaintTick(title);
    PaintTick(title);
    FUZZ_CHECK(title.size() <= painted.size());
    return 0;
}
