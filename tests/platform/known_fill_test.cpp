#include "platform/known_fill.h"

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "platform/screen_test_support.h"

namespace qeva {
namespace {

using testing_support::page_copy;

// Two screens drawn alike: on one every fill searches, on the other it looks within the area an
// earlier fill of the same outline found.
class KnownFillTest : public ::testing::Test {
  protected:
    Screen plain, with_known;
    KnownFill known;

    // A diamond outline about (x, y) in colour 15.
    void outline(int x, int y) {
        for (Screen* s : {&plain, &with_known}) {
            s->line(x - 6, y, x, y - 6, 15);
            s->line(x, y - 6, x + 6, y, 15);
            s->line(x + 6, y, x, y + 6, 15);
            s->line(x, y + 6, x - 6, y, 15);
        }
    }
    void put(int x, int y, int c) { plain.pset(x, y, c), with_known.pset(x, y, c); }
    // Both fills from (x, y) give the same result and the same pages.
    bool fill(int x, int y, int colour = 15) {
        const bool a = plain.paint_near(x, y, colour, 15, 20);
        const bool b = with_known.paint_near(x, y, colour, 15, 20, known);
        EXPECT_EQ(a, b) << x << "," << y;
        EXPECT_TRUE(page_copy(plain, 0) == page_copy(with_known, 0)) << x << "," << y;
        return a;
    }
};

TEST_F(KnownFillTest, TheAreaFoundOnceFillsTheSameOutlineElsewhere) {
    outline(40, 40);
    EXPECT_TRUE(fill(40, 40));
    ASSERT_EQ(known.area.size(), 61u);  // the diamond's inside: 1+3+5+7+9+11+9+7+5+3+1
    put(100, 41, 3);                    // whatever else lies inside is filled over
    outline(100, 40);
    EXPECT_TRUE(fill(100, 40));
    EXPECT_EQ(with_known.point(100, 41), 15);
    EXPECT_EQ(known.searches, 1);  // found, not searched again
}

TEST_F(KnownFillTest, WhatStopsTheFloodInsideOrAGapInTheOutlineIsHonoured) {
    outline(40, 40);
    fill(40, 40);
    // A wall of the border colour through the middle: only the start's side fills.
    outline(100, 40);
    for (int y = 34; y <= 46; ++y) put(102, y, 15);
    EXPECT_TRUE(fill(100, 40, 12));
    EXPECT_EQ(with_known.point(104, 40), 0);
    EXPECT_EQ(with_known.point(99, 40), 12);
    // The start itself stops the fill: nothing changes.
    outline(160, 40);
    put(160, 40, 15);
    EXPECT_FALSE(fill(160, 40, 15));
    // A gap in the outline: the fill leaks and nothing changes.
    outline(220, 40);
    put(223, 37, 0);
    EXPECT_FALSE(fill(220, 40));
    EXPECT_EQ(with_known.point(220, 40), 0);
    // By the page's edge the window is cut, and the leak test with it: always searched.
    outline(8, 100);
    EXPECT_TRUE(fill(8, 100));
    outline(300, 343);
    EXPECT_TRUE(fill(300, 343));
}

TEST_F(KnownFillTest, ASmallerFirstAreaGivesWayToTheWholeOne) {
    outline(40, 40);
    for (int y = 34; y <= 46; ++y) put(42, y, 15);  // a wall: the first area is only a part
    fill(40, 40);
    const size_t part = known.area.size();
    outline(100, 40);
    EXPECT_TRUE(fill(100, 40));  // the known edge is open here: searched, and the whole kept
    EXPECT_GT(known.area.size(), part);
    outline(160, 40);
    EXPECT_TRUE(fill(160, 40));
    EXPECT_EQ(known.area.size(), 61u);
}

}  // namespace
}  // namespace qeva
