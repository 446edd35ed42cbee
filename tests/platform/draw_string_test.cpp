/*
 * Runs drawing strings on screens and checks the pixels, the pen and the colour, angle and scale
 * they leave behind. All of that state lives in the Screen and carries over from one string to the
 * next, so cases that must not affect each other get a screen of their own. The later tests run
 * the same text both directly and compiled, on two screens prepared alike, and demand equal
 * results. The last one checks how the cache tells texts apart.
 */
#include "platform/draw_string.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/screen.h"
#include <vector>
#include "platform/screen_test_support.h"

namespace qeva {
namespace {

using testing_support::extent_of;
using testing_support::page_copy;

class DrawStringTest : public ::testing::Test {
protected:
    Screen s;
    int at(int x, int y) const { return s.point(x, y); }
};

TEST_F(DrawStringTest, SquareFromAnAbsoluteBlankMove) {
    s.draw("BM100,100 R10 D10 L10 U10");
    auto e = extent_of(s, 0, 15);
    // The outline is 11 pixels on a side, both ends included: 4 * 11 less the 4 corners counted
    // twice is 40.
    EXPECT_EQ(e.count, 40);
    EXPECT_EQ(e.min_x, 100);
    EXPECT_EQ(e.max_x, 110);
    EXPECT_EQ(e.min_y, 100);
    EXPECT_EQ(e.max_y, 110);
    EXPECT_EQ(at(320, 175), 0);  // nothing drawn on the way from the old pen
    EXPECT_EQ(s.pen_x(), 100);
    EXPECT_EQ(s.pen_y(), 100);
}

TEST_F(DrawStringTest, TurnAngleRotatesCounterClockwise) {
    // Turned by 90, R goes up, D right, L down and U left, so the square lies above its starting
    // point instead of below it.
    s.draw("BM100,100 TA90 R10 D10 L10 U10");
    auto e = extent_of(s, 0, 15);
    EXPECT_EQ(e.count, 40);
    EXPECT_EQ(e.min_x, 100);
    EXPECT_EQ(e.max_x, 110);
    EXPECT_EQ(e.min_y, 90);  // R went up
    EXPECT_EQ(e.max_y, 100);
    EXPECT_EQ(at(100, 95), 15);
    EXPECT_EQ(at(105, 90), 15);
    EXPECT_DOUBLE_EQ(s.draw_angle(), 90);

    Screen cw;  // a negative angle turns clockwise: up becomes right
    cw.draw("BM50,50 TA-90 U10");
    EXPECT_EQ(cw.pen_x(), 60);
    EXPECT_EQ(cw.pen_y(), 50);
    // TA0 clears the turn first; with A1, R5 then goes up from (60, 50) to (60, 45).
    cw.draw("TA0 A1 R5");  // A1 is a quarter turn too
    EXPECT_EQ(cw.pen_x(), 60);
    EXPECT_EQ(cw.pen_y(), 45);
}

TEST_F(DrawStringTest, PrefixesNoDrawAndReturn) {
    // N draws the line and puts the pen back, while B moves the pen without drawing.
    s.draw("BM50,50 NR10 D5");
    for (int x = 50; x <= 60; ++x) EXPECT_EQ(at(x, 50), 15) << x;
    EXPECT_EQ(at(50, 55), 15);  // D started from the returned pen
    EXPECT_EQ(s.pen_x(), 50);
    EXPECT_EQ(s.pen_y(), 55);

    Screen b;
    b.draw("BM50,50 BR10 D5");
    EXPECT_EQ(b.point(55, 50), 0);
    EXPECT_EQ(b.point(60, 50), 15);
    EXPECT_EQ(b.point(60, 55), 15);
    // Only D5 leaves pixels: y 50 to 55, both ends included.
    EXPECT_EQ(extent_of(b, 0, 15).count, 6);
}

TEST_F(DrawStringTest, DiagonalMovesAndRelativeMoves) {
    struct Case { const char* moves; int x, y; };
    // A sign makes M relative, and no sign makes it absolute. U without a number moves one pixel,
    // and a negative count reverses the direction. Scale counts in quarters: S8 doubles R5 to 10,
    // and S2 makes it 2.5, rounded to 3. Relative moves are turned by TA as well.
    for (Case c : {Case{"E2", 102, 98}, Case{"F2", 102, 102}, Case{"G2", 98, 102}, Case{"H2", 98, 98},
                   Case{"U", 100, 99}, Case{"M+10,-5", 110, 95}, Case{"M-3,+2", 97, 102},
                   Case{"M 7, 8", 7, 8}, Case{"U-3", 100, 103}, Case{"S8 R5", 110, 100},
                   Case{"S2 R5", 103, 100}, Case{"TA90 M+10,0", 100, 90}}) {
        // A new screen for each case, or the angle and scale set by one would bend the next.
        Screen fresh;
        fresh.draw("BM100,100");
        fresh.draw(c.moves);
        EXPECT_EQ(fresh.pen_x(), c.x) << c.moves;
        EXPECT_EQ(fresh.pen_y(), c.y) << c.moves;
        EXPECT_EQ(fresh.point(c.x, c.y), 15) << c.moves;
    }
    s.draw("BM50,50 M+10,-5");
    EXPECT_EQ(at(50, 50), 15);
    EXPECT_EQ(at(60, 45), 15);
    // Halfway along, the exact line is at y 47.5, and the pixel drawn is the upper one.
    EXPECT_EQ(at(55, 47), 15);
}

TEST_F(DrawStringTest, ColourAngleAndScaleCarryOverBetweenStrings) {
    s.draw("C4");
    s.draw("BM10,10 R5");
    EXPECT_EQ(at(15, 10), 4);
    EXPECT_EQ(s.draw_colour(), 4);
    // The pen is at x 15: turned by 180, R5 takes it back to 10, and after TA0 S8 the same R5
    // covers 10 pixels, to 20.
    s.draw("TA180");
    s.draw("R5");
    EXPECT_EQ(s.pen_x(), 10);
    s.draw("TA0 S8");
    s.draw("R5");
    EXPECT_EQ(s.pen_x(), 20);
}

TEST_F(DrawStringTest, ThePenIsTheLastPointOfAnyPrimitive) {
    s.pset(200, 200, 9);  // also sets the drawing colour
    s.draw("R3");
    EXPECT_EQ(at(203, 200), 9);
    // A circle leaves the pen at its centre, a line at its second end and a box at its second
    // corner. Their own colours 2 and 1 don't touch the drawing colour, which stays 9.
    s.circle(300, 100, 10, 2);
    s.draw("D4");
    EXPECT_EQ(at(300, 104), 9);
    s.line(10, 10, 20, 30, 1);
    s.draw("R2");
    EXPECT_EQ(at(22, 30), 9);
    s.box(40, 40, 50, 60, 1);
    s.draw("BR2 R1");
    EXPECT_EQ(at(53, 60), 9);
    // BR2 skips from 50 to 52 without drawing, so 51 stays black.
    EXPECT_EQ(at(51, 60), 0);
}

TEST_F(DrawStringTest, CaseBlanksAndSemicolonsAreAccepted) {
    s.draw("bm100,100;r5 ; d5;c12 l5");
    EXPECT_EQ(at(105, 100), 15);
    EXPECT_EQ(at(105, 104), 15);
    // A colour change applies from the next move on: D5 is still 15, and only L5 is drawn in 12.
    EXPECT_EQ(at(101, 105), 12);
}

TEST_F(DrawStringTest, PaintCommandFillsFromThePen) {
    s.draw("BM100,100 R10 D10 L10 U10 BM105,105 P3,15");
    // P takes the fill colour and then the border colour; the inside of an 11 pixel square is 9 by
    // 9, or 81.
    EXPECT_EQ(extent_of(s, 0, 3).count, 81);
}

TEST_F(DrawStringTest, MalformedStringsNeverBreakAnything) {
    for (const char* bad : {"M", "M+", "M1,", "M,5", "M+1 2", "TA", "T", "C", "S0", "S999", "A7",
                            "U99999999999999999999", "M-99999999999,+99999999999", "TA1e9", "P", "P1",
                            "P1,", "X", "BN", "N", "+-+-", "\xff\x80", "R-", "TA-360 R5"}) {
        Screen fresh;
        fresh.draw(bad);
        fresh.draw("R1");  // still usable afterwards
    }
    Screen fresh;
    fresh.draw("BM10,10 M5");  // an incomplete move leaves the pen
    EXPECT_EQ(fresh.pen_x(), 10);
    EXPECT_EQ(fresh.pen_y(), 10);

    // A fixed seed gives the same strings on each run. They all go to one screen, so later strings
    // also start from whatever pen, angle and scale the earlier ones left.
    std::mt19937 rng(7);
    const std::string alphabet = "UDLREFGHMBNCTASPXudlr0123456789+-,; ";
    for (int n = 0; n < 3000; ++n) {
        std::string cmd;
        int len = static_cast<int>(rng() % 24);
        for (int k = 0; k < len; ++k) cmd += alphabet[rng() % alphabet.size()];
        s.draw(cmd);
    }
    SUCCEED();
}


// A compiled string draws what the string draws, from any pen, angle, scale and colour: the
// pixels, the pen, the colour, the angle and the scale after it.
TEST(CompiledDrawString, DrawsWhatTheStringDraws) {
    struct Start {
        int x, y;
        const char* setup;
    };
    // Besides plain starts there are pens just off the page and some 268 million pixels away,
    // where clipping and pen arithmetic have to agree too.
    const std::vector<Start> starts = {
        {320, 175, ""},          {0, 0, ""},           {639, 349, "C12"},   {-3, 100, ""},
        {320, 175, "TA90"},      {320, 175, "TA-90"},  {320, 175, "TA45"},  {320, 175, "TA180 S8"},
        {320, 175, "S2"},        {320, 175, "S12"},    {320, 175, "A3 S5"}, {268435450, 5, ""},
        {-268435450, -268435450, ""}, {5, 268435455, "TA270"},
    };
    // Prefix chains, colour, angle and scale changes in mid-string, absolute moves, paint,
    // oversized numbers and broken commands. For the broken ones the test asks only that both ways
    // treat them alike.
    std::vector<std::string> strings = {
        "br3d4l8u5g2e6f6h2u9d2ng1f1", "m-12,-3e2r3d3u3r3f3", "c9l12dr12dl12", "c12bm-4,-4l13dr13dl13",
        "c0bm-3,-2er3fd3gl3hu2", "nl4nr4nu4nd4", "ne4nf4ng4nh4", "r5c4r5c12l3d3c4u6", "bnr5 d5",
        "BM100,100 R10 D10 L10 U10 BM105,105 P3,15", "M 7, 8", "M+10,-5 M-3,+2", "U-3", "TA30 R9 TA0 R9",
        "S8 R5 S4 R5", "A1 R5 A0 R5", "C300 R4", "C-1 R4", "U99999999999999999999",
        "M-99999999999,+99999999999", "M", "M+", "M1,", "M,5", "B", "N", "BN", "P", "P1,", "TA", "T",
        "+-+-", "\xff\x80", "R-", "TA-360 R5", "r2000", "bm+1500,0 r5", "", "bbbr3 nnn d4 c2",
    };
    std::mt19937 rng(11);
    const std::string alphabet = "UDLREFGHMBNCTASPXudlr0123456789+-,; ";
    for (int n = 0; n < 400; ++n) {
        std::string cmd;
        const int len = static_cast<int>(rng() % 24);
        for (int k = 0; k < len; ++k) cmd += alphabet[rng() % alphabet.size()];
        strings.push_back(cmd);
    }
    for (ScreenMode mode : {ScreenMode::Ega350x16, ScreenMode::Cga200x2}) {
        for (const Start& start : starts) {
            Screen plain(mode), compiled(mode);
            // Both screens get the same line and text first, so that moves and fills run into
            // existing pixels.
            for (Screen* s : {&plain, &compiled}) {
                s->line(0, 0, 639, s->height() - 1, 7);
                s->print_at(2, 2, "ABC", 13);
                s->draw(start.setup);
                s->move_pen(start.x, start.y);
            }
            for (const std::string& cmd : strings) {
                plain.draw(cmd);
                compiled.draw(compile_turtle(cmd));
                ASSERT_EQ(plain.pen_x(), compiled.pen_x()) << cmd << " from " << start.setup;
                ASSERT_EQ(plain.pen_y(), compiled.pen_y()) << cmd << " from " << start.setup;
                ASSERT_EQ(plain.draw_colour(), compiled.draw_colour()) << cmd;
                ASSERT_EQ(plain.draw_angle(), compiled.draw_angle()) << cmd;
                ASSERT_EQ(plain.draw_scale(), compiled.draw_scale()) << cmd;
                // Back to the start's state, so that every string is tried from it.
                for (Screen* s : {&plain, &compiled}) {
                    // The setup strings set only some of the state, so angle and scale go back to
                    // 0 and 4 first. A colour left by a string stays unless the setup sets one,
                    // equally on both screens.
                    s->draw("TA0 S4");
                    s->draw(start.setup);
                    s->move_pen(start.x, start.y);
                }
            }
            // Pixels pile up from string to string and are compared once per start, so a failure
            // here names the start but not the string.
            ASSERT_TRUE(page_copy(plain, 0) == page_copy(compiled, 0)) << "from " << start.setup;
        }
    }
}

TEST(CompiledDrawString, ACacheCompilesEachStringOnceAndNeverConfusesTwo) {
    TurtleCache cache;
    const char* house = "br3d4l8u5g2e6f6h2u9d2ng1f1";
    const TurtleProgram* first = cache.program(house);
    ASSERT_NE(first, nullptr);
    // The same pointer shows that the second request was answered from the cache.
    EXPECT_EQ(cache.program(house), first);
    EXPECT_TRUE(first->stamp.has_value());  // relative moves only: kept as its pixels
    // A different text at the same address (a string built on the fly) is compiled afresh.
    std::string built = "r5";
    const TurtleProgram* a = cache.program(built);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->ops.size(), 1u);
    // The length stays 2 and the characters change in place, so a cache that went by address and
    // length alone would return the program for "r5".
    built[1] = '7';
    const TurtleProgram* b = cache.program(built);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->ops.size(), 1u);
    // The single operation holds the new distance, 7.
    EXPECT_EQ(b->ops[0].a, 7);
    built = "r5d5";
    // The view ends after "r5" but "d5" follows directly in memory; reading on to the terminator
    // would give two operations instead of one.
    const TurtleProgram* c = cache.program(std::string_view(built).substr(0, 2));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ops.size(), 1u);
    // Pixels kept relative to the pen can't stand for a move to a fixed place on the page, so this
    // program has no stamp.
    EXPECT_FALSE(compile_turtle("BM10,10 R5").stamp.has_value());  // an absolute move
}

}  // namespace
}  // namespace qeva
