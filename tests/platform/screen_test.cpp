/*
 * Drives Screen's primitives and compares the pages they leave with expected extents, single
 * pixels or slow reference code. Line and windowed-fill tests replay the same random cases through
 * naive_line and naive_fill_near, which work pixel by pixel on a plain 640 x 350 buffer. Later
 * tests run one random sequence on two screens, one of which has its waiting text drawn out early,
 * so that any difference comes from late drawing. The last ones hold small circles against
 * raster_ellipse and the reported drawn bands against the pixels that really changed.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <random>

#include "platform/raster.h"
#include "platform/screen_test_support.h"

namespace qeva {
namespace {

using testing_support::extent_of;
using testing_support::page_copy;
constexpr double kPi = std::numbers::pi;

// Each test gets a new Screen, so page contents, pen and palette do not carry over from one test
// to the next. Tests that need several empty pages make further Screens of their own.
class ScreenTest : public ::testing::Test {
protected:
    Screen s;
    // Reads the current draw page, so after set_pages the result may come from a page that is not
    // displayed. Outside the page the value is -1, not a colour.
    int at(int x, int y) const { return s.point(x, y); }
};

TEST_F(ScreenTest, DashedLineStartsWithTheHighBitOfThePattern) {
    // Bits are taken from bit 15 downwards, one per pixel, repeating after 16. In 0x00FF the high
    // byte is clear, so x = 0..7 stay 0, x = 8..15 get 14, and x = 16 starts over with a gap.
    s.line(0, 10, 39, 10, 14, 0x00FF);
    for (int x = 0; x < 40; ++x) EXPECT_EQ(at(x, 10), (x / 8) % 2 == 1 ? 14 : 0) << "x=" << x;
    // Drawn from the right end, the pattern starts there.
    s.line(39, 20, 0, 20, 14, 0x00FF);
    // The gap now lies at x = 39..32: at x = 31 the distance from the start is 8, and 8 / 8 = 1 is
    // odd, so that pixel is drawn.
    for (int x = 0; x < 40; ++x) EXPECT_EQ(at(x, 20), ((39 - x) / 8) % 2 == 1 ? 14 : 0) << "x=" << x;
    // The pen is left on the second end given, here the left one, whichever way the line runs.
    EXPECT_EQ(s.pen_x(), 0);
    EXPECT_EQ(s.pen_y(), 20);
}

TEST_F(ScreenTest, LineHitsBothEndsWithOnePixelPerMajorStep) {
    s.line(10, 10, 30, 17, 3);
    EXPECT_EQ(at(10, 10), 3);
    EXPECT_EQ(at(30, 17), 3);
    auto e = extent_of(s, 0, 3);
    // The longer axis spans 10..30, which makes 21 pixels. The count alone would also accept two
    // pixels in one column and none in another, so the loop below checks each column.
    EXPECT_EQ(e.count, 21);
    for (int x = 10; x <= 30; ++x) {
        int n = 0;
        for (int y = 0; y < 30; ++y) n += at(x, y) == 3;
        EXPECT_EQ(n, 1) << "x=" << x;
    }
}

// Reference: the same line walked pixel by pixel over its whole length, keeping what lies inside
// (pattern bit 15 for the first pixel).
std::vector<uint8_t> naive_line(int x1, int y1, int x2, int y2, uint16_t pattern = 0xFFFF) {
    std::vector<uint8_t> px(640 * 350, 0);
    long long dx = x2 - x1, dy = y2 - y1;
    long long major = std::max(std::llabs(dx), std::llabs(dy));
    // A line of no length is handled apart because the steps below divide by 2 * major. Its single
    // pixel is the first of the pattern, so it depends on bit 15 alone.
    if (major == 0) {
        if (x1 >= 0 && y1 >= 0 && x1 < 640 && y1 < 350 && (pattern & 0x8000)) px[y1 * 640 + x1] = 1;
        return px;
    }
    for (long long i = 0; i <= major; ++i) {
        // The index i counts from the line's real start even while the line is off the page, so a
        // clipped dashed line must keep the phase it would have had unclipped.
        if (!((pattern >> (15 - (i & 15))) & 1)) continue;
        long long x, y;
        if (std::llabs(dx) >= std::llabs(dy)) {
            x = x1 + (dx < 0 ? -i : i);
            // Rounds i * |dy| / major to the nearest whole number, halves upwards, and applies the
            // sign afterwards so that both directions round alike. From (10, 10) to (30, 17), i =
            // 10 gives (2 * 10 * 7 + 20) / 40 = 4, so y is 14 where the exact offset is 3.5.
            long long f = (2 * i * std::llabs(dy) + major) / (2 * major);
            y = y1 + (dy < 0 ? -f : f);
        } else {
            // In a steep line y takes one step per pixel and x gets the rounded offset. Equal
            // lengths take the branch above, where both offsets come out as i.
            y = y1 + (dy < 0 ? -i : i);
            long long f = (2 * i * std::llabs(dx) + major) / (2 * major);
            x = x1 + (dx < 0 ? -f : f);
        }
        if (x >= 0 && y >= 0 && x < 640 && y < 350) px[y * 640 + x] = 1;
    }
    return px;
}

TEST_F(ScreenTest, ClippedLinesKeepTheirPixels) {
    struct Case { int x1, y1, x2, y2; };
    // Both ends off the page, a steep line, a shallow one, a single point and a line ending just
    // past the corner. For (320, -5000) to (321, 5000) the rounded x offset becomes 1 at i = 5000,
    // which is y = 0, so the visible part lies wholly in column 321. Clipping that restarted the
    // rounding at the page edge would show in that column.
    for (Case c : {Case{-100, -37, 700, 300}, Case{650, -20, -30, 400}, Case{320, -5000, 321, 5000},
                   Case{-2000, 349, 2000, 0}, Case{5, 5, 5, 5}, Case{639, 349, -1, -1}}) {
        Screen fresh;
        fresh.line(c.x1, c.y1, c.x2, c.y2, 1);
        EXPECT_EQ(page_copy(fresh, 0), naive_line(c.x1, c.y1, c.x2, c.y2))
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST_F(ScreenTest, RandomLinesMatchThePixelWalk) {
    // Short lines on the page, lines crossing an edge or two, lines wholly off it; solid, dashed
    // and dotted; every direction, horizontal and vertical ones included.
    std::mt19937 rng(2026);
    // Takes the generator by reference, so each call advances the one sequence. Calls separated by
    // commas in a declaration run from left to right, which keeps the order of x1 and y1 fixed.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const uint16_t patterns[] = {0xFFFF, 0xF0F0, 0x8001, 0x5555, 0xFFFE};
    for (int n = 0; n < 400; ++n) {
        // A quarter of the lines have ends up to 3000 away, a quarter stay within 60, and half
        // reach up to 700, about the size of the page.
        const int reach = n % 4 == 0 ? 3000 : n % 4 == 1 ? 60 : 700;
        const int x1 = pick(-reach / 4, 640 + reach / 4), y1 = pick(-reach / 4, 350 + reach / 4);
        int x2 = x1 + pick(-reach, reach), y2 = y1 + pick(-reach, reach);
        // When n is divisible by both 7 and 11 the line shrinks to a point. At n = 308 the pattern
        // is 0x5555, whose bit 15 is clear, so the expected page is empty.
        if (n % 7 == 0) y2 = y1;
        if (n % 11 == 0) x2 = x1;
        const uint16_t pattern = patterns[n % 5];
        Screen fresh;
        fresh.line(x1, y1, x2, y2, 1, pattern);
        ASSERT_EQ(page_copy(fresh, 0), naive_line(x1, y1, x2, y2, pattern))
            << x1 << "," << y1 << " - " << x2 << "," << y2 << " pattern " << pattern;
    }
}

// Reference for the kept-near fill: the 4-connected area of open pixels inside the window
// around the start, filled unless it reaches an edge of the window that lies inside the page.
std::vector<uint8_t> naive_fill_near(std::vector<uint8_t> px, int x, int y, int colour, int border,
                                     int reach, bool& filled) {
    // Pixels already in the fill colour stop the walk just as border pixels do. There is no range
    // check, so callers must pass coordinates on the page, the start included.
    auto open = [&](int px_, int py_) {
        const int v = px[py_ * 640 + px_];
        return v != colour && v != border;
    };
    filled = false;
    if (!open(x, y)) return px;
    std::vector<char> seen(640 * 350, 0);
    std::vector<std::pair<int, int>> todo{{x, y}}, area;
    // Pixels are marked when they are queued, not when they are taken out, so none enters the list
    // twice and area holds no duplicates.
    seen[y * 640 + x] = 1;
    bool leak = false;
    while (!todo.empty()) {
        auto [cx, cy] = todo.back();
        todo.pop_back();
        area.emplace_back(cx, cy);
        // An edge of the window counts as a leak unless it is also the edge of the page. With x =
        // 5 and reach = 5 the window begins at column 0, where the page itself closes the area;
        // with x = 6 it begins at column 1, and reaching that column is a leak.
        if ((cx == x - reach && cx > 0) || (cx == x + reach && cx < 639) ||
            (cy == y - reach && cy > 0) || (cy == y + reach && cy < 349))
            leak = true;
        const std::pair<int, int> next[] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
        for (auto [nx, ny] : next) {
            if (nx < 0 || ny < 0 || nx >= 640 || ny >= 350) continue;
            // Keeps the walk inside the window, both limits included, so the leak test above sees
            // the outermost pixels themselves.
            if (std::abs(nx - x) > reach || std::abs(ny - y) > reach) continue;
            if (seen[ny * 640 + nx] || !open(nx, ny)) continue;
            seen[ny * 640 + nx] = 1;
            todo.emplace_back(nx, ny);
        }
    }
    // The fill is all or nothing: colours are written after the whole area is known, so a leak
    // leaves the page as it was.
    if (leak) return px;
    for (auto [ax, ay] : area) px[ay * 640 + ax] = static_cast<uint8_t>(colour);
    filled = true;
    return px;
}

TEST_F(ScreenTest, FillNearMatchesTheAreaRule) {
    // Random outlines (boxes, lines, circles in a few colours) near the middle and the page's
    // edges and corners, filled from random points with random reaches.
    std::mt19937 rng(4711);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // The first centre is mid-page; the others lie near two opposite corners and near the top,
    // left and right edges, where the exception for page edges decides the outcome.
    const int centres[][2] = {{320, 175}, {3, 5}, {636, 346}, {320, 1}, {1, 175}, {638, 200}};
    int fills = 0;
    for (int n = 0; n < 300; ++n) {
        const int cx = centres[n % 6][0], cy = centres[n % 6][1];
        Screen fresh;
        for (int k = pick(1, 6); k > 0; --k) {
            const int x = cx + pick(-25, 25), y = cy + pick(-25, 25), c = pick(1, 4);
            switch (pick(0, 2)) {
                case 0: fresh.box(x, y, x + pick(2, 20), y + pick(2, 20), c); break;
                case 1: fresh.line(x, y, x + pick(-20, 20), y + pick(-20, 20), c); break;
                case 2: fresh.circle(x, y, pick(1, 15), c); break;
            }
        }
        // Mostly from inside a closed outline of its own (that may still be cut by the others).
        const int x = std::clamp(cx + pick(-15, 15), 0, 639);
        const int y = std::clamp(cy + pick(-15, 15), 0, 349);
        // The colour and the border may turn out equal, and either may match outlines drawn above
        // in the same four colours, so walls made of the fill colour are covered too.
        const int colour = pick(1, 4), border = pick(1, 4), reach = pick(3, 40);
        if (n % 3 != 0) fresh.circle(x, y, pick(2, 12), border);
        bool expect_filled = false;
        // The expected page must be worked out before paint_near, which changes the page it starts
        // from.
        const auto expected = naive_fill_near(page_copy(fresh, 0), x, y, colour, border, reach,
                                              expect_filled);
        EXPECT_EQ(fresh.paint_near(x, y, colour, border, reach), expect_filled) << n;
        ASSERT_EQ(page_copy(fresh, 0), expected) << n;
        fills += expect_filled;
    }
    EXPECT_GT(fills, 30);  // both outcomes are exercised
    EXPECT_LT(fills, 270);
}

TEST_F(ScreenTest, PrimitivesFarOutsideTheScreenAreClipped) {
    // The ends are 4,000,000,000 apart, more than a 32-bit int can hold. The whole row must still
    // come out, 640 pixels.
    s.line(-2000000000, 175, 2000000000, 175, 5);
    EXPECT_EQ(extent_of(s, 0, 5).count, 640);
    // The middle of this line is (0, 0), so its visible part is the diagonal down to (349, 349),
    // where the page ends.
    s.line(-500000000, -500000000, 500000000, 500000000, 6);
    EXPECT_EQ(at(0, 0), 6);
    EXPECT_EQ(at(349, 349), 6);
    s.circle(2000000000, 2000000000, 5, 7);
    s.circle(-2000000000, 0, 2000000000, 7);  // huge, but crossing the screen
    s.circle(320, 175, 2000000000, 7, 1, 2, 0.3);
    s.box(-1000000000, -1000000000, 1000000000, 1000000000, 8);
    s.pset(-1, -1, 9);
    s.pset(640, 350, 9);
    s.paint(-5, 7, 2, 3);
    s.paint(5, 100000, 2, 3);
    EXPECT_EQ(s.point(-1, 0), -1);
    EXPECT_EQ(s.point(0, 350), -1);
    // An area wholly outside the page gives an image without pixels.
    EXPECT_EQ(s.get(-100, -100, -10, -10).pixels.size(), 0u);
    Image big{3, 3, std::vector<uint8_t>(9, 1)};
    s.put_xor(-2000000000, 2000000000, big);
    // The image covers columns 638..640 and rows 348..350, so its last column and row are cut and
    // its middle pixel lands on (639, 349).
    s.put_pset(638, 348, big);
    EXPECT_EQ(at(639, 349), 1);
    s.fill_box(-1000000000, -1000000000, 1000000000, 1000000000, 4);
    EXPECT_EQ(extent_of(s, 0, 4).count, 640 * 350);
}

TEST_F(ScreenTest, CircleExtentFollowsTheAspect) {
    // An aspect below 1 shortens the vertical radius, one above 1 the horizontal: 50 / 2 = 25 for
    // the third case. An aspect of 0 stands for the screen's default, and 50 * 0.7292 = 36.46 is
    // rounded to 36.
    struct Case { double aspect; int rx, ry; };
    for (Case c : {Case{1, 50, 50}, Case{0.5, 50, 25}, Case{2, 25, 50}, Case{0, 50, 36}}) {
        Screen fresh;
        fresh.circle(320, 175, 50, 12, 0, 0, c.aspect);
        auto e = extent_of(fresh, 0, 12);
        EXPECT_EQ(e.min_x, 320 - c.rx) << c.aspect;
        EXPECT_EQ(e.max_x, 320 + c.rx) << c.aspect;
        EXPECT_EQ(e.min_y, 175 - c.ry) << c.aspect;
        EXPECT_EQ(e.max_y, 175 + c.ry) << c.aspect;
        // The pen ends at the centre, not on the outline.
        EXPECT_EQ(fresh.pen_x(), 320);
    }
}

TEST_F(ScreenTest, DefaultAspectDependsOnTheLineCount) {
    // The value agrees with showing 640 x 350 pixels on a 4:3 picture: 4 * 350 / (3 * 640) =
    // 0.7292. With 200 lines the same sum gives 0.4167.
    EXPECT_NEAR(s.default_aspect(), 0.7292, 1e-4);
    s.set_mode(ScreenMode::Cga200x16);
    EXPECT_NEAR(s.default_aspect(), 0.4167, 1e-4);
    s.circle(320, 100, 60, 2);
    auto e = extent_of(s, 0, 2);
    EXPECT_EQ(e.max_x - e.min_x, 120);
    EXPECT_EQ(e.max_y - e.min_y, 50);  // 60 * 0.4167 = 25
}

TEST_F(ScreenTest, CircleOutlinesAreClosedForAFill) {
    struct Case { int r; double aspect; };
    // Tiny and very flat outlines are where a gap is likeliest. At radius 40 and aspect 0.1 the
    // vertical radius is 4; at radius 6 and aspect 5 the horizontal one is 1.
    for (Case c : {Case{1, 1}, Case{2, 1}, Case{4, 0.75}, Case{5, 0.729}, Case{8, 2}, Case{11, 0.3},
                   Case{40, 0.1}, Case{150, 1}, Case{6, 5}}) {
        Screen fresh;
        fresh.circle(320, 175, c.r, 10, 0, 0, c.aspect);
        auto outline = extent_of(fresh, 0, 10);
        // The fill uses the outline's own colour, so the extent taken afterwards covers outline
        // and filling together. It can equal the outline's extent just when nothing got out.
        fresh.paint(320, 175, 10, 10);
        auto filled = extent_of(fresh, 0, 10);
        EXPECT_EQ(filled.min_x, outline.min_x) << c.r << " " << c.aspect;
        EXPECT_EQ(filled.max_x, outline.max_x) << c.r << " " << c.aspect;
        EXPECT_EQ(filled.min_y, outline.min_y) << c.r << " " << c.aspect;
        EXPECT_EQ(filled.max_y, outline.max_y) << c.r << " " << c.aspect;
        EXPECT_EQ(fresh.point(0, 0), 0);
    }
}

TEST_F(ScreenTest, ArcCoversOnlyItsAngles) {
    // Angles are in radians, 0 at the east and growing anticlockwise on the screen, where north
    // means a smaller y. The quarter therefore spans x = 320..370 and y = 125..175.
    s.circle(320, 175, 50, 9, 0, kPi / 2, 1);  // east to north
    auto e = extent_of(s, 0, 9);
    EXPECT_EQ(e.min_x, 320);
    EXPECT_EQ(e.max_x, 370);
    EXPECT_EQ(e.min_y, 125);
    EXPECT_EQ(e.max_y, 175);

    Screen u;  // from 3.2 through south back to 0: the lower half
    // The end angle is smaller than the start, so the arc runs on through a full turn. 3.2 is a
    // little past pi, which puts the start just below the west point; hence the tolerance on
    // min_x.
    u.circle(320, 175, 20, 9, 3.2, 0, 1);
    auto lower = extent_of(u, 0, 9);
    EXPECT_GE(lower.min_y, 174);
    EXPECT_EQ(lower.max_y, 195);
    EXPECT_NEAR(lower.min_x, 300, 1);
    EXPECT_EQ(lower.max_x, 340);
}

TEST_F(ScreenTest, NegativeArcAnglesAddRadiusLines) {
    // A minus sign asks for a line from the centre to that end of the arc, and the angle itself is
    // the absolute value. Here the start has it and the end has not.
    s.circle(320, 175, 40, 11, -kPi / 2, kPi, 1);
    EXPECT_EQ(at(320, 150), 11);  // on the radius line to the north
    EXPECT_EQ(at(320, 175), 11);
    // This point lies halfway along the west radius, away from the arc, so only a radius line
    // could colour it.
    EXPECT_EQ(at(300, 175), 0);  // no line to the west end
    Screen both;
    both.circle(320, 175, 40, 11, -kPi / 2, -kPi, 1);
    EXPECT_EQ(both.point(300, 175), 11);
}

TEST_F(ScreenTest, PaintFillsAClosedBoxExactly) {
    s.box(100, 100, 120, 110, 4);
    s.pset(105, 105, 2);  // other colours inside are painted over
    s.paint(110, 105, 5, 4);
    // The box covers columns 100..120 and rows 100..110, corners included. That leaves 19 x 9
    // pixels inside and 2 * 21 + 2 * 9 = 60 on the outline.
    EXPECT_EQ(extent_of(s, 0, 5).count, 19 * 9);
    EXPECT_EQ(extent_of(s, 0, 4).count, 2 * 21 + 2 * 9);
    EXPECT_EQ(extent_of(s, 0, 2).count, 0);
    EXPECT_EQ(at(99, 105), 0);
}

TEST_F(ScreenTest, PaintDoesNotLeakThroughDiagonalSteps) {
    // A diamond of diagonal lines: closed for 8-connected outlines, open corner to corner.
    s.line(200, 100, 240, 140, 6);
    s.line(240, 140, 200, 180, 6);
    s.line(200, 180, 160, 140, 6);
    s.line(160, 140, 200, 100, 6);
    // The fill moves in the four straight directions, so it cannot slip between outline pixels
    // that touch at a corner. It must stop one pixel inside each tip, at 161 and 239 across.
    s.paint(200, 140, 13, 6);
    auto e = extent_of(s, 0, 13);
    EXPECT_EQ(e.min_x, 161);
    EXPECT_EQ(e.max_x, 239);
    EXPECT_EQ(e.min_y, 101);
    EXPECT_EQ(e.max_y, 179);
    EXPECT_EQ(at(0, 0), 0);
    // An open box leaks everywhere.
    Screen open;
    open.line(100, 100, 120, 100, 4);
    open.line(100, 100, 100, 110, 4);
    open.line(120, 100, 120, 110, 4);
    // The bottom side is not drawn, so the fill runs out below and round to the area above the
    // box.
    open.paint(110, 105, 5, 4);
    EXPECT_EQ(open.point(0, 0), 5);
    EXPECT_EQ(open.point(110, 90), 5);
}

TEST_F(ScreenTest, PaintOnTheBorderColourDoesNothing) {
    s.box(10, 10, 20, 20, 4);
    // The start lies on the left side of the box itself. A fill that skipped the check there would
    // spread from the outline pixel.
    s.paint(10, 15, 5, 4);
    EXPECT_EQ(extent_of(s, 0, 5).count, 0);
}

TEST_F(ScreenTest, XorPutTwiceRestoresThePage) {
    s.circle(60, 60, 30, 14);
    s.line(0, 0, 200, 120, 3);
    s.fill_box(150, 20, 190, 40, 9);
    // Both corners belong to the image, so 40..80 gives 41 pixels each way.
    Image image = s.get(40, 40, 80, 80);
    EXPECT_EQ(image.width, 41);
    EXPECT_EQ(image.height, 41);
    auto before = page_copy(s, 0);
    // The target overlaps the filled box drawn above, so the image is combined with pixels that
    // are not 0.
    s.put_xor(170, 25, image);
    // Without this check, a put that did nothing would pass the comparison after the second one.
    EXPECT_NE(page_copy(s, 0), before);
    s.put_xor(170, 25, image);
    EXPECT_EQ(page_copy(s, 0), before);
    // The image would reach column 660 and row 370. Both puts have to cut it in the same way, or
    // some pixels would be changed once and not restored.
    s.put_xor(620, 330, image);  // cut at the edges
    s.put_xor(620, 330, image);
    EXPECT_EQ(page_copy(s, 0), before);
}

TEST_F(ScreenTest, CursorImageIsNineBySeven) {
    // With the default aspect the vertical radius is 4 * 0.7292 = 2.92, rounded to 3, so the
    // circle exactly fills columns 0..8 and rows 0..6.
    s.circle(4, 3, 4, 14);
    Image cursor = s.get(0, 0, 8, 6);
    EXPECT_EQ(cursor.width, 9);
    EXPECT_EQ(cursor.height, 7);
    // Pixels are stored row by row without padding, so (x, y) is at y * width + x; row 3 starts at
    // 27.
    EXPECT_EQ(cursor.pixels[3 * 9 + 0], 14);  // west end of the circle
    EXPECT_EQ(cursor.pixels[3 * 9 + 4], 0);   // centre
    s.put_pset(100, 100, cursor);
    EXPECT_EQ(at(100, 103), 14);
}

TEST_F(ScreenTest, DrawPageAndDisplayPageAreSeparate) {
    s.set_pages(1, 0);
    EXPECT_EQ(s.draw_page(), 1);
    EXPECT_EQ(s.display_page(), 0);
    s.fill_box(0, 0, 9, 9, 7);
    EXPECT_EQ(at(5, 5), 7);  // point reads the draw page
    EXPECT_EQ(extent_of(s, 1, 7).count, 100);
    EXPECT_EQ(extent_of(s, 0, 7).count, 0);
    uint64_t g = s.generation();
    // Only the displayed page changes here, but the generation must still move, as something else
    // is now to be shown.
    s.set_pages(1, 1);
    EXPECT_GT(s.generation(), g);
    EXPECT_EQ(s.page_pixels(s.display_page())[5 * 640 + 5], 7);
    s.set_pages(5, -1);  // not pages: nothing changes
    EXPECT_EQ(s.draw_page(), 1);
    EXPECT_EQ(s.display_page(), 1);
    s.clear_page(1);
    EXPECT_EQ(extent_of(s, 1, 7).count, 0);
}

TEST_F(ScreenTest, PaletteRemapsColourZero) {
    EXPECT_EQ(s.rgb(0), 0x000000u);
    EXPECT_EQ(s.rgb(6), 0xAA5500u);
    EXPECT_EQ(s.rgb(14), 0xFFFF55u);
    uint64_t g = s.generation();
    // Colour 0 is shown as colour 1 from now on. Mapping a colour to itself, as for 6 below, gives
    // its standard value.
    s.palette(0, 1);
    EXPECT_GT(s.generation(), g);
    EXPECT_EQ(s.rgb(0), 0x0000AAu);
    EXPECT_EQ(at(10, 10), 0);  // pixels keep their index; only what is shown changes
    s.palette(6, 6);
    EXPECT_EQ(s.rgb(6), 0xAA5500u);
    // An index or a colour outside 0..15 is ignored, so colour 3 keeps its value after both calls.
    s.palette(16, 3);
    s.palette(3, 99);
    EXPECT_EQ(s.rgb(3), 0x00AAAAu);
    // Setting a mode also puts the palette back, which undoes the change to colour 0.
    s.set_mode(ScreenMode::Ega350x16);
    EXPECT_EQ(s.rgb(0), 0x000000u);
}

TEST_F(ScreenTest, TwoColourModeDrawsEveryColourAsWhite) {
    s.set_mode(ScreenMode::Cga200x2);
    EXPECT_EQ(s.colours(), 2);
    EXPECT_EQ(s.height(), 200);
    // Any colour other than 0 is stored as 1 in this mode, so a page pixel can serve directly as
    // an index into the two colours.
    s.line(0, 0, 9, 0, 12);
    s.pset(20, 0, 0);
    EXPECT_EQ(at(5, 0), 1);
    EXPECT_EQ(s.rgb(1), 0xFFFFFFu);
    EXPECT_EQ(s.rgb(0), 0x000000u);
    // The last of the 200 rows is 199, so just the first pixel of this line lies on the page.
    s.line(0, 199, 0, 400, 3);
    EXPECT_EQ(at(0, 199), 1);
}

TEST_F(ScreenTest, GenerationMovesWithEveryDrawingCall) {
    // The tests ask for a larger number, not for a step of exactly one. Text printed but not yet
    // turned into pixels has to count as well.
    uint64_t g = s.generation();
    s.pset(1, 1, 1);
    EXPECT_GT(s.generation(), g);
    g = s.generation();
    s.draw("R5");
    EXPECT_GT(s.generation(), g);
    g = s.generation();
    s.print_at(1, 1, "A", 15);
    EXPECT_GT(s.generation(), g);
}

// Reads the whole picture, so damaged image data is noticed too and not just a bad header. Returns
// {0, 0} when the file cannot be opened or libpng reports an error, and then leaves both output
// values unset.
std::pair<int, int> png_size(const std::string& path, int* bit_depth, int* colour_type) {
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return {0, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns a value
    // other than 0. The reader and the file have to be released here, because the normal end of
    // the function is not reached.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(in);
        return {0, 0};
    }
    png_init_io(png, in);
    // The identity transform leaves the pixels as stored, so the depth and colour type read below
    // are those of the file.
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    int w = static_cast<int>(png_get_image_width(png, info));
    int h = static_cast<int>(png_get_image_height(png, info));
    *bit_depth = png_get_bit_depth(png, info);
    *colour_type = png_get_color_type(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    return {w, h};
}

TEST_F(ScreenTest, PngIsWrittenAndReadsBackWithThePageSize) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("qeva_screen_png_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    s.circle(320, 175, 100, 14);
    std::string path = (dir / "shot.png").string();
    s.write_png(0, path);
    int depth = 0, type = 0;
    EXPECT_EQ(png_size(path, &depth, &type), std::make_pair(640, 350));
    EXPECT_EQ(type, PNG_COLOR_TYPE_PALETTE);
    // No temporary file may stay beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    s.set_mode(ScreenMode::Cga200x16);
    s.write_png(0, path);  // replaces the old picture
    EXPECT_EQ(png_size(path, &depth, &type), std::make_pair(640, 200));
    EXPECT_ANY_THROW(s.write_png(0, (dir / "no-such-dir" / "x.png").string()));
    std::filesystem::remove_all(dir);
}

// Printed text reaches the pixels only when they are needed. One random sequence of text,
// graphics over the same cells, reads (point, get, flood fill, XOR put), row blanking and page
// switches runs on two screens; one has every step's pages drawn out at once, as an eager
// screen would. Every read and both pages at every step must agree.
TEST(ScreenLazyTextTest, TextCellsDrawnLateGiveTheSamePixelsAsDrawnAtOnce) {
    for (ScreenMode mode : {ScreenMode::Ega350x16, ScreenMode::Cga200x2}) {
        for (int rows : {25, 43}) {
            Screen lazy(mode), eager(mode);
            lazy.set_text_rows(rows), eager.set_text_rows(rows);
            // Both modes run the same sequence for a given number of rows, while the two row
            // counts get different ones.
            std::mt19937 rng(97 + rows);
            auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
            for (int step = 0; step < 3000; ++step) {
                // All random values are drawn before the switch. An operation runs once per
                // screen, so a pick inside it would give the two screens different arguments.
                const int x = pick(-20, 660), y = pick(-20, 360), x2 = pick(-20, 660), y2 = pick(-20, 360);
                // Rows 0 and 44 and columns from -3 to 82 also try text that lies partly or wholly
                // outside the text area.
                const int colour = pick(0, 15), row = pick(0, 44), col = pick(-3, 82);
                const int size = pick(0, 30), page_a = pick(0, 1), page_b = pick(0, 1), rare = pick(0, 9);
                std::string text;
                for (int n = pick(1, 30); n > 0; --n) text += static_cast<char>(pick(32, 255));
                auto both = [&](auto&& op) { op(lazy), op(eager); };
                switch (pick(0, 16)) {
                    // Four of the seventeen kinds print text, so there is usually some waiting
                    // when another operation comes along.
                    case 0: case 1: case 2: case 3:
                        both([&](Screen& s) { s.print_at(row, col, text, colour); });
                        break;
                    case 4: both([&](Screen& s) { s.line(x, y, x2, y2, colour, 0xF0F0); }); break;
                    case 5: both([&](Screen& s) { s.fill_box(x, y, x + size, y + 3, colour); }); break;
                    case 6: both([&](Screen& s) { s.circle(x, y, size, colour); }); break;
                    case 7: both([&](Screen& s) { s.pset(x, y, colour); }); break;
                    case 8: EXPECT_EQ(lazy.point(x, y), eager.point(x, y)) << step; break;
                    case 9: {
                        // Each screen puts back the image it read itself, so a wrong read would
                        // also show up later in its pages.
                        Image a = lazy.get(x, y, x + 20, y + 16), b = eager.get(x, y, x + 20, y + 16);
                        EXPECT_EQ(a.pixels, b.pixels) << step;
                        lazy.put_xor(x2, y2, a), eager.put_xor(x2, y2, b);
                        break;
                    }
                    case 10:
                        // A fill without a window can cover the whole page. It runs in about one
                        // step of 170, which leaves text standing for the other operations to
                        // meet.
                        if (rare == 0) both([&](Screen& s) { s.paint(x, y, colour, 15); });
                        break;
                    case 11: both([&](Screen& s) { s.clear_row(row); }); break;
                    case 12: both([&](Screen& s) { s.set_pages(page_a, page_b); }); break;
                    case 13: both([&](Screen& s) { s.draw("C" + std::to_string(colour) + " BM" +
                                                           std::to_string(x) + "," + std::to_string(y) +
                                                           " R9 D9 L9 U9"); });
                             break;
                    // Frames: a big one over many cells of text, as the status field's.
                    case 14: both([&](Screen& s) { s.box(x, y, x2, y2, colour); }); break;
                    // The traffic row: cleared and printed over at once, line after line.
                    case 15:
                        both([&](Screen& s) { s.clear_row(row), s.print_at(row, col, text, colour); });
                        break;
                    // A symbol's fill: drawn text it looks at must be there, the rest may wait.
                    case 16: {
                        const int border = pick(0, 15), reach = pick(2, 40);
                        EXPECT_EQ(lazy.paint_near(x, y, colour, border, reach),
                                  eager.paint_near(x, y, colour, border, reach))
                            << step;
                        break;
                    }
                }
                // The returned pixels are not used; asking for them is what makes the eager screen
                // draw its text out after each step.
                for (int page = 0; page < Screen::kPages; ++page) eager.page_pixels(page);
                // Comparing needs the finished pixels of the lazy screen too. Doing so at each
                // step would leave little text waiting, so it happens every 50 steps and once more
                // at the end.
                if (step % 50 == 0 || step == 2999) {
                    for (int page = 0; page < Screen::kPages; ++page)
                        ASSERT_EQ(page_copy(lazy, page), page_copy(eager, page)) << "step " << step;
                }
            }
        }
    }
}

TEST(ScreenLazyTextTest, AFillLooksAtTheTextItMeetsAndLeavesTheRestForLater) {
    // Closed outlines with text in, on and beside them, filled from inside: the text's pixels
    // stop the fill (in the border colour) or are filled round (in another), exactly as when
    // every cell was drawn at once.
    std::mt19937 rng(1234);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int filled = 0;
    for (int n = 0; n < 400; ++n) {
        Screen lazy, eager;
        auto both = [&](auto&& op) { op(lazy), op(eager); };
        const int x = pick(0, 600), y = pick(0, 320), w = pick(6, 40), h = pick(6, 30);
        // Offsets from 1 to w - 1 and h - 1 put the start strictly inside the outline, though text
        // may still cover it.
        const int border = pick(1, 15), inside_x = x + pick(1, w - 1), inside_y = y + pick(1, h - 1);
        std::string text;
        for (int k = pick(1, 8); k > 0; --k) text += static_cast<char>(pick(33, 254));
        const int row = std::clamp(inside_y / 14 + 1 + pick(-1, 1), 1, 25);
        // Cells are 8 pixels wide. Starting up to four columns to the left lets a longer text run
        // across the outline and the start.
        const int col = std::clamp(inside_x / 8 + 1 + pick(-4, 1), 1, 80);
        const int text_colour = pick(0, 2) == 0 ? border : pick(1, 15);
        // Even rounds print before the box, so the outline goes over waiting text; odd rounds
        // print after it, so the text goes over the outline.
        if (n % 2 == 0) both([&](Screen& s) { s.print_at(row, col, text, text_colour); });
        both([&](Screen& s) { s.box(x, y, x + w, y + h, border); });
        if (n % 2 == 1) both([&](Screen& s) { s.print_at(row, col, text, text_colour); });
        const int label_row = pick(1, 25), label_col = pick(1, 80);
        // This label may lie far from the fill, in text the lazy screen has no need to draw yet.
        // The page comparison shows that it still appears.
        if (n % 3 == 0) both([&](Screen& s) { s.print_at(label_row, label_col, "QQ2BBB", 12); });
        eager.page_pixels(0);
        // A reach of 20 is less than the widest box of 40, so some fills meet the edge of their
        // window inside the outline and are refused.
        const int colour = pick(1, 15), reach = pick(20, 45);
        const bool a = lazy.paint_near(inside_x, inside_y, colour, border, reach);
        const bool b = eager.paint_near(inside_x, inside_y, colour, border, reach);
        ASSERT_EQ(a, b) << n;
        ASSERT_EQ(page_copy(lazy, 0), page_copy(eager, 0)) << n;
        filled += a;
    }
    // Refused fills agree easily, so enough of the 400 rounds have to end in a real fill.
    EXPECT_GT(filled, 100);
}

// Small full circles are stamped from shapes worked out once; the pixels must be what the
// outline drawing itself gives, for every pair of radii near and past the stamp limit, in every
// colour, in the middle of the page, across its edges and corners and just off it.
TEST(ScreenCircleStamp, SmallFullCirclesMatchTheOutlineDrawing) {
    for (ScreenMode mode : {ScreenMode::Ega350x16, ScreenMode::Cga200x16, ScreenMode::Cga200x2}) {
        Screen screen;
        screen.set_mode(mode);
        const int h = mode == ScreenMode::Ega350x16 ? 350 : 200;
        // The circles pile up here just as on the screen, and neither is cleared between radii, so
        // an error stays visible unless later circles cover it.
        std::vector<uint8_t> reference(static_cast<size_t>(Screen::kWidth) * h, 0);
        RasterPage ref{reference.data(), Screen::kWidth, h};
        std::vector<double> aspects{0, 1, 0.75, 0.729, 2, 0.3, 5, 0.05, 20};
        for (int k = 1; k <= 32; ++k) aspects.push_back(k / 8.0);
        int colour = 0, drawn = 0;
        for (int radius = 0; radius <= 30; ++radius) {
            for (double aspect : aspects) {
                // Works out both radii for the reference. Radius 30 at aspect 0.75 gives 22.5,
                // which lround takes to 23; radius 5 at aspect 2 gives 2.5 across and so 3.
                const double a = aspect > 0 ? aspect : screen.default_aspect();
                long rx = radius, ry = radius;
                if (a < 1) ry = std::lround(radius * a);
                else if (a > 1) rx = std::lround(radius / a);
                // At x = -rx the circle's east end just touches column 0, and one further left it
                // is off the page. At 639 + rx its west end touches the last column.
                const int xs[] = {320, 0, 1, 3, -1, -static_cast<int>(rx), -static_cast<int>(rx) - 1,
                                  636, 638, 639, 640, 639 + static_cast<int>(rx), 100000};
                const int ys[] = {h / 2, 0, 2, -1, -static_cast<int>(ry), h - 1, h, h - 3,
                                  h - 1 + static_cast<int>(ry), -100000};
                for (int x : xs)
                    for (int y : ys) {
                        // Positions centred in exactly one direction are thinned to those whose x
                        // + y divides by 3; the full centre and the pairs centred in neither
                        // direction all stay.
                        if ((x == 320) != (y == h / 2) && (x + y) % 3 != 0) continue;  // fewer
                        // Runs through 1..15 and leaves out 0, which would not show on an empty
                        // page.
                        colour = colour % 15 + 1;
                        screen.circle(x, y, radius, colour, 0, 0, aspect);
                        const uint8_t ink = mode == ScreenMode::Cga200x2 ? 1 : colour;
                        raster_ellipse(ref, x, y, static_cast<int>(rx), static_cast<int>(ry), ink,
                                       true, 0, 0);
                        ++drawn;
                    }
            }
            ASSERT_EQ(0, std::memcmp(screen.page_pixels(0), reference.data(), reference.size()))
                << "radius " << radius << " mode " << static_cast<int>(mode);
        }
        EXPECT_GT(drawn, 10000);
    }
}

// After any drawing, a band of rows not among the drawn bands holds the pixels it held before
// (a presenter skips such bands).
TEST(ScreenBandsDrawn, BandsNotDrawnSinceAMomentKeepTheirPixels) {
    std::mt19937 rng(4242);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (const ScreenMode mode : {ScreenMode::Ega350x16, ScreenMode::Cga200x16}) {
        Screen s(mode);
        const int h = s.height();
        for (int round = 0; round < 300; ++round) {
            const int page = pick(0, 1);
            s.set_pages(page, page);
            // The copy comes before the bands are taken, so text still waiting from an earlier
            // round is not mistaken for a change of this one.
            const std::vector<uint8_t> before = testing_support::page_copy(s, page);
            // The result is dropped: the call marks the moment from which the bands taken below
            // are counted.
            s.take_drawn_bands(page);
            const int x = pick(-20, 660), y = pick(-20, h + 20), c = pick(0, 15);
            const int kind = pick(0, 13);
            switch (kind) {
                case 0: s.pset(x, y, c); break;
                case 1: s.line(x, y, pick(-50, 690), y + pick(-30, 30), c); break;
                case 2: s.box(x, y, x + pick(0, 60), y + pick(0, 20), c); break;
                case 3: s.fill_box(x, y, x + pick(0, 60), y + pick(0, 20), c); break;
                case 4: s.circle(x, y, pick(0, 40), c); break;
                case 5: s.circle(x, y, pick(0, 60), c, -0.5, -2.0); break;
                case 6: s.paint_near(x, y, c, pick(0, 15), pick(2, 30)); break;
                case 7: s.print_at(pick(1, s.text_rows()), pick(1, 80), "Band", c); break;
                case 8: s.clear_row(pick(1, s.text_rows())); break;
                case 9: {
                    // Neither string moves to a fixed place, so the pen is set first to spread the
                    // figures over the page and past its edges.
                    s.move_pen(x, y);
                    s.draw(pick(0, 1) ? "C3 U5 R9 F4 BM+3,+3 L6" : "TA45 S8 R10 D6 P4,3");
                    break;
                }
                // Seven points from (-3, -6) to (3, 6), a shape 13 rows high placed around a point
                // that may be off the page.
                case 10: s.put_pixels(x, y, [] {
                    PixelShape shape;
                    for (int k = -3; k <= 3; ++k) shape.add(k, k * 2);
                    return shape;
                }(), c); break;
                case 11: {
                    const Image im = s.get(x, y, x + 20, y + 9);
                    s.put_xor(pick(0, 600), pick(0, h - 10), im);
                    break;
                }
                case 12: if (pick(0, 20) == 0) s.paint(x, y, c, pick(0, 15)); break;
                default: if (pick(0, 30) == 0) s.clear(); break;
            }
            // The pixels are fetched before the bands are taken, so that text printed in this
            // round has been drawn out by then.
            const uint8_t* now = s.page_pixels(page);
            const uint64_t drawn = s.take_drawn_bands(page);
            for (int row = 0; row < h; ++row) {
                // One bit stands for kBandRows rows. With 64 bits, 350 rows need bands of at least
                // 6 rows, or the shift would go out of range. Bands marked as drawn are skipped,
                // so marking too many passes here; a changed row in an unmarked band fails.
                if (drawn >> (row / Screen::kBandRows) & 1) continue;
                ASSERT_EQ(std::memcmp(now + row * 640, before.data() + row * 640, 640), 0)
                    << "row " << row << " changed by drawing kind " << kind << " in round "
                    << round;
            }
        }
    }
}

}  // namespace
}  // namespace qeva
