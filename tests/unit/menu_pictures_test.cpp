#include "core/menu_pictures.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using orvanta::ResizedGrey;

constexpr uint8_t kWhite = 255;
constexpr uint8_t kBlack = 0;

// White, with a black column `width` pixels wide from x = `left`.
std::vector<uint8_t> PictureWithColumn(int side, int left, int width) {
    std::vector<uint8_t> picture(static_cast<size_t>(side) * side, kWhite);
    for (int y = 0; y < side; ++y) {
        for (int x = left; x < left + width; ++x) picture[y * side + x] = kBlack;
    }
    return picture;
}

long Ink(const std::vector<uint8_t>& picture) {
    return std::accumulate(picture.begin(), picture.end(), 0L,
                           [](long sum, uint8_t grey) { return sum + (kWhite - grey); });
}

TEST(MenuPictures, AWholeShrinkAveragesEachBlock) {
    // 64 to 16: every new pixel is a 4 x 4 block; a column 2 wide at x = 8
    // half fills the blocks of column 2, and nothing else.
    const std::vector<uint8_t> resized = ResizedGrey(PictureWithColumn(64, 8, 2), 64, 16);
    ASSERT_EQ(resized.size(), 16u * 16u);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(resized[y * 16 + x], x == 2 ? 128 : kWhite) << x << "," << y;
        }
    }
}

TEST(MenuPictures, ShrinksToEveryCheckMarkSizeKeepingTheInk) {
    // The sizes of 100 % to 300 %: a line keeps its darkness in all, spread
    // over the pixels it partly covers, and the white stays white.
    const std::vector<uint8_t> picture = PictureWithColumn(64, 30, 5);
    for (const int side : {13, 15, 18, 22, 26, 30, 45}) {
        const std::vector<uint8_t> resized = ResizedGrey(picture, 64, side);
        ASSERT_EQ(resized.size(), static_cast<size_t>(side) * side) << side;
        const double scale = static_cast<double>(side) * side / (64.0 * 64.0);
        EXPECT_NEAR(Ink(resized), Ink(picture) * scale, side * side * 0.5) << side;
        EXPECT_EQ(resized[0], kWhite) << side;
        EXPECT_EQ(resized[side * side - 1], kWhite) << side;
    }
}

TEST(MenuPictures, GrowsAnOldSmallPictureWithoutLosingIt) {
    const std::vector<uint8_t> resized = ResizedGrey(PictureWithColumn(13, 6, 1), 13, 26);
    ASSERT_EQ(resized.size(), 26u * 26u);
    EXPECT_EQ(resized[5 * 26 + 12], kBlack);
    EXPECT_EQ(resized[5 * 26 + 13], kBlack);
    EXPECT_EQ(resized[5 * 26 + 14], kWhite);
}

TEST(MenuPictures, APictureThatIsNotWhatItSaysGivesNothing) {
    EXPECT_TRUE(ResizedGrey(std::vector<uint8_t>(10, kWhite), 4, 15).empty());
    EXPECT_TRUE(ResizedGrey({}, 0, 15).empty());
    EXPECT_TRUE(ResizedGrey(std::vector<uint8_t>(16, kWhite), 4, 0).empty());
}

}  // namespace
