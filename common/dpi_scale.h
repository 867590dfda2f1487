// Pixel figures given at 96 DPI (the settings' sizes and places, the
// programs' own constants) and the pixels they stand for at another DPI.
#pragma once

namespace dpi {

constexpr unsigned kStandard = 96;

// The pixels at `dots` DPI that `pixels` at 96 DPI cover, to the nearest.
constexpr long Scaled(long pixels, unsigned dots) {
    const long long product = static_cast<long long>(pixels) * dots;
    const long long half = kStandard / 2;
    return static_cast<long>(product >= 0 ? (product + half) / kStandard
                                          : -((-product + half) / kStandard));
}

// The pixels at 96 DPI that `pixels` at `dots` DPI cover, to the nearest;
// `pixels` itself for a DPI of 0.
constexpr long Unscaled(long pixels, unsigned dots) {
    if (dots == 0) return pixels;
    const long long product = static_cast<long long>(pixels) * kStandard;
    const long long half = dots / 2;
    return static_cast<long>(product >= 0 ? (product + half) / dots : -((-product + half) / dots));
}

}  // namespace dpi
