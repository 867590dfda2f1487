// Pixels given at 96 DPI and the pixels they cover at another.
#include "common/dpi_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(DpiScale, PixelsAt96AndAtAnotherDpiToTheNearest) {
    const struct {
        long at96;
        unsigned dots;
        long scaled;
    } cases[] = {
        {250, 96, 250},  {250, 144, 375}, {250, 120, 313}, {50, 192, 100},
        {-50, 144, -75}, {0, 144, 0},     {1, 144, 2},     {12, 120, 15},
    };
    // Each row is checked both ways: 250 at 120 DPI is 312.5, rounded to 313, and 313 back at 120
    // is 250.4, rounded to 250, so rounding to the nearest keeps the round trip exact.
    for (const auto& c : cases) {
        EXPECT_EQ(dpi::Scaled(c.at96, c.dots), c.scaled) << c.at96 << " at " << c.dots;
        EXPECT_EQ(dpi::Unscaled(c.scaled, c.dots), c.at96) << c.scaled << " at " << c.dots;
    }
    EXPECT_EQ(dpi::Unscaled(300, 0), 300) << "no DPI known";
}

}  // namespace
