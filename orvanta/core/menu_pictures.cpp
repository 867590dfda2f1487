#include "core/menu_pictures.h"

#include <algorithm>
#include <cmath>

namespace orvanta {
namespace {

struct Share {
    int from;       // the picture's pixel
    double weight;  // how much of it the new pixel covers
};

// For each new pixel along one axis, the picture's pixels it covers: the
// new pixel i spans [i, i + 1) * side / newSide of the picture.
std::vector<std::vector<Share>> SharesAlongAxis(int side, int newSide) {
    const double scale = static_cast<double>(side) / newSide;
    std::vector<std::vector<Share>> shares(newSide);
    for (int i = 0; i < newSide; ++i) {
        const double start = i * scale;
        const double end = (i + 1) * scale;
        for (int from = static_cast<int>(start); from < side && from < end; ++from) {
            const double covered = std::min<double>(end, from + 1) - std::max<double>(start, from);
            if (covered > 0) shares[i].push_back({from, covered / scale});
        }
    }
    return shares;
}

}  // namespace

std::vector<uint8_t> ResizedGrey(const std::vector<uint8_t>& picture, int side, int newSide) {
    if (side < 1 || newSide < 1 || picture.size() != static_cast<size_t>(side) * side) return {};
    const std::vector<std::vector<Share>> shares = SharesAlongAxis(side, newSide);
    // Across first, each of the picture's rows to the new width; then down.
    std::vector<double> across(static_cast<size_t>(side) * newSide);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < newSide; ++x) {
            double sum = 0;
            for (const Share& share : shares[x])
                sum += share.weight * picture[y * side + share.from];
            across[y * newSide + x] = sum;
        }
    }
    std::vector<uint8_t> resized(static_cast<size_t>(newSide) * newSide);
    for (int y = 0; y < newSide; ++y) {
        for (int x = 0; x < newSide; ++x) {
            double sum = 0;
            for (const Share& share : shares[y])
                sum += share.weight * across[share.from * newSide + x];
            resized[y * newSide + x] = static_cast<uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
        }
    }
    return resized;
}

}  // namespace orvanta
