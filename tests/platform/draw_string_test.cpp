#include "platform/draw_string.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/screen.h"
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
    cw.draw("TA0 A1 R5");  // A1 is a quarter turn too
    EXPECT_EQ(cw.pen_x(), 60);
    EXPECT_EQ(cw.pen_y(), 45);
}

TEST_F(DrawStringTest, PrefixesNoDrawAndReturn) {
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
    EXPECT_EQ(extent_of(b, 0, 15).count, 6);
}

TEST_F(DrawStringTest, DiagonalMovesAndRelativeMoves) {
    struct Case { const char* moves; int x, y; };
    for (Case c : {Case{"E2", 102, 98}, Case{"F2", 102, 102}, Case{"G2", 98, 102}, Case{"H2", 98, 98},
                   Case{"U", 100, 99}, Case{"M+10,-5", 110, 95}, Case{"M-3,+2", 97, 102},
                   Case{"M 7, 8", 7, 8}, Case{"U-3", 100, 103}, Case{"S8 R5", 110, 100},
                   Case{"S2 R5", 103, 100}, Case{"TA90 M+10,0", 100, 90}}) {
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
    EXPECT_EQ(at(55, 47), 15);
}

TEST_F(DrawStringTest, ColourAngleAndScaleCarryOverBetweenStrings) {
    s.draw("C4");
    s.draw("BM10,10 R5");
    EXPECT_EQ(at(15, 10), 4);
    EXPECT_EQ(s.draw_colour(), 4);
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
    s.circle(300, 100, 10, 2);
    s.draw("D4");
    EXPECT_EQ(at(300, 104), 9);
    s.line(10, 10, 20, 30, 1);
    s.draw("R2");
    EXPECT_EQ(at(22, 30), 9);
    s.box(40, 40, 50, 60, 1);
    s.draw("BR2 R1");
    EXPECT_EQ(at(53, 60), 9);
    EXPECT_EQ(at(51, 60), 0);
}

TEST_F(DrawStringTest, CaseBlanksAndSemicolonsAreAccepted) {
    s.draw("bm100,100;r5 ; d5;c12 l5");
    EXPECT_EQ(at(105, 100), 15);
    EXPECT_EQ(at(105, 104), 15);
    EXPECT_EQ(at(101, 105), 12);
}

TEST_F(DrawStringTest, PaintCommandFillsFromThePen) {
    s.draw("BM100,100 R10 D10 L10 U10 BM105,105 P3,15");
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

}  // namespace
}  // namespace qeva
