/*
 * Compares pixel, which turns a double into a whole pixel number, with std::lround on chosen edge
 * values and on random ones, then checks its limits.
 */
#include "maps/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace qeva {
namespace {

// pixel rounds as lround does (halves away from zero) within its limits.
TEST(Pixel, RoundsAsLroundAndKeepsToItsLimits) {
    // 0.49999999999999994 is the largest double below one half. Adding 0.5 to it rounds up to 1,
    // so a simple add-and-truncate would fail here.
    for (double v : {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.49999999999999994,
                     319.5, -319.5, 174.4999, 99999999.5, -99999999.5, 1e8, -1e8, 4503599627370495.5})
        EXPECT_EQ(pixel(v), static_cast<int>(std::lround(std::clamp(v, -1.0e8, 1.0e8)))) << v;
    // A fixed seed keeps the run repeatable.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> d(-3000, 3000);
    for (int n = 0; n < 100000; ++n) {
        const double v = d(rng);
        ASSERT_EQ(pixel(v), static_cast<int>(std::lround(v))) << v;
    }
    EXPECT_EQ(pixel(1e300), 100000000);
    EXPECT_EQ(pixel(-std::numeric_limits<double>::infinity()), -100000000);
    // NaN compares false with both limits, so it needs a result of its own.
    EXPECT_EQ(pixel(std::nan("")), -100000);
}

}  // namespace
}  // namespace qeva
