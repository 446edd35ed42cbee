#include "maps/symbol_draw.h"

#include <gtest/gtest.h>

#include "core/station.h"
#include "maps/map_fixture.h"
#include "maps/ssid_symbols.h"
#include "maps/symbol_chart.h"
#include "maps/symbol_fill.h"
#include "maps/symbol_font.h"

namespace qeva::test {
namespace {

constexpr int kX = 200, kY = 150;

class SymbolDraw : public MapTest {
protected:
    Screen& sc = fake.screen;
    void SetUp() override { st.maps.range = 32; }
    void draw(char code, float course = 0, float speed = 0, int colour = 14) {
        draw_symbol(st, pf, code, course, speed, kX, kY, colour, 0);
    }
    int at(int dx, int dy) const { return sc.point(kX + dx, kY + dy); }
    int lit() const { return count_colour(0) == 0 ? 0 : sc.width() * sc.height() - count_colour(0); }
    std::vector<uint8_t> page() const {
        const uint8_t* p = sc.page_pixels(sc.draw_page());
        return {p, p + sc.width() * sc.height()};
    }
    // Width of the columns holding anything but black.
    int drawn_width() const {
        int lo = 640, hi = -1;
        for (int y = 0; y < sc.height(); ++y)
            for (int x = 0; x < sc.width(); ++x)
                if (sc.point(x, y) != 0) lo = std::min(lo, x), hi = std::max(hi, x);
        return hi < lo ? 0 : hi - lo + 1;
    }
};

TEST_F(SymbolDraw, DigitIsAFilledBoxWithABlackBoldDigit) {
    draw('5');
    EXPECT_EQ(at(-4, -4), 14);
    EXPECT_EQ(at(5, 3), 14);
    EXPECT_EQ(at(-5, 0), 0);  // nothing outside the box
    // The top bar of the 5 from (x+2, y-3) five pixels left, drawn twice one pixel apart.
    for (int dx = -3; dx <= 3; ++dx) EXPECT_EQ(at(dx, -3), 0) << dx;
    EXPECT_EQ(at(4, 0), 14);
    EXPECT_EQ(st.loop.activity, "Finished Draw Symbol");
}

TEST_F(SymbolDraw, LetterIsAFilledCircleWithABlackLetter) {
    draw('C', 0, 0, 12);
    EXPECT_EQ(at(5, 0), 12);
    EXPECT_EQ(at(-5, 0), 12);
    EXPECT_EQ(at(-4, -4), 0);  // a circle, not the digits' box
    EXPECT_EQ(at(3, 2), 12);   // filled
    int black_inside = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -4; dx <= 4; ++dx) black_inside += at(dx, dy) == 0;
    EXPECT_GT(black_inside, 8);  // the letter
    EXPECT_EQ(at(1, -2), 0);   // the C's top right "bm+1,-2" start, bold
}

TEST_F(SymbolDraw, KIsTheSchoolBuildingNotALetter) {
    draw('K');
    EXPECT_GT(drawn_width(), 25);
    EXPECT_EQ(count_colour(0), sc.width() * sc.height() - count_colour(14));  // only yellow
}

TEST_F(SymbolDraw, AircraftTurnWithTheCourse) {
    draw('\'', 0);
    // The nose at (x, y - 6) points north; the wing tips reach 7 pixels left and right.
    EXPECT_EQ(at(0, -6), 14);
    EXPECT_EQ(at(0, -7), 0);
    EXPECT_EQ(at(7, 0), 14);
    EXPECT_EQ(at(0, 0), 14);
    EXPECT_EQ(at(0, -1), 14);  // filled
    const auto north = page();

    sc.clear();
    draw('\'', 90);
    EXPECT_EQ(at(6, 0), 14);  // the nose points east
    EXPECT_EQ(at(7, 0), 0);
    EXPECT_EQ(at(0, -7), 14);  // a wing tip
    EXPECT_EQ(sc.draw_angle(), 0);  // the turn ends with the picture
    EXPECT_LT(count_colour(14), 200);  // the fill stayed inside the picture

    for (float odd : {400.0f, -10.0f, 360.5f}) {
        sc.clear();
        draw('\'', odd);
        EXPECT_EQ(page(), north) << odd;
    }
}

TEST_F(SymbolDraw, AircraftTurnIsTheWholePartOfMinusCourse) {
    EXPECT_EQ(aircraft_turn(90), -90);
    EXPECT_EQ(aircraft_turn(359.7f), -359);
    EXPECT_EQ(aircraft_turn(360), -360);
    EXPECT_EQ(aircraft_turn(361), 0);
    EXPECT_EQ(aircraft_turn(-1), 0);
}

TEST_F(SymbolDraw, AreaCodeCarriesColourAndShape) {
    // Colour argument 43: colour 4, shape 3, an open triangle from the second point.
    draw_symbol(st, pf, 'l', 50, 100, 120, 100, 43, 0);
    EXPECT_EQ(sc.point(100, 50), 4);   // apex (x1, y1)
    EXPECT_EQ(sc.point(80, 100), 4);   // (2 x1 - x, y)
    EXPECT_EQ(sc.point(100, 100), 4);  // the base
    EXPECT_EQ(sc.point(100, 90), 0);   // not filled
    EXPECT_EQ(count_colour(4) + count_colour(0), sc.width() * sc.height());

    sc.clear();
    draw_symbol(st, pf, 'l', 50, 100, 120, 100, 48, 0);  // shape 8, filled
    EXPECT_EQ(sc.point(100, 90), 4);
    EXPECT_EQ(sc.point(100, 110), 0);
}

TEST_F(SymbolDraw, AreaShapesAndCorridor) {
    struct Case { int code; int px, py; int colour; };
    // x, y = (300, 200); second point (x1, y1) = (280, 180).
    const Case cases[] = {
        {20, 300 + 20, 200, 2},  // circle of radius |x1 - x| = 20
        {31, 290, 190, 3},       // line
        {66, 290, 190, 6},
        {99, 290, 190, 9},       // filled box
        {14, 280, 190, 1},       // box outline: left side
    };
    for (const Case& c : cases) {
        sc.clear();
        draw_symbol(st, pf, 'l', 180, 280, 300, 200, c.code, 0);
        EXPECT_EQ(sc.point(c.px, c.py), c.colour) << c.code;
    }
    sc.clear();
    draw_symbol(st, pf, 'l', 180, 280, 300, 200, 27, 0);  // shape 7 draws nothing
    EXPECT_EQ(count_colour(0), sc.width() * sc.height());

    // A corridor along a horizontal line: two dashed lines w / 1.219 pixels above and below.
    sc.clear();
    draw_symbol(st, pf, 'l', 200, 200, 300, 200, 101, 10);
    int above = 0, below = 0;
    for (int x = 200; x <= 300; ++x) above += sc.point(x, 192) == 10, below += sc.point(x, 208) == 10;
    EXPECT_GT(above, 30);
    EXPECT_LT(above, 80);  // dashed
    EXPECT_EQ(above, below);
}

TEST_F(SymbolDraw, RangeDependentSymbols) {
    struct Case { char code; float range; bool drawn; };
    const Case cases[] = {{'i', 8, false},   {'i', 16, true},   {'m', 64, false},
                          {'m', 32, true},   {'c', 256, false}, {'c', 512, true},
                          {'q', 64, false},  {'q', 128, true},  {'?', 4, false},
                          {'?', 8, true}};
    for (const Case& c : cases) {
        sc.clear();
        st.maps.range = c.range;
        draw(c.code);
        EXPECT_EQ(count_colour(14) > 0, c.drawn) << c.code << " at " << c.range;
    }
}

TEST_F(SymbolDraw, TintDrawsTheAreaMarksInColour4) {
    st.maps.range = 128;
    st.maps.features.tint = true;
    draw('q', 0, 0, 14);
    EXPECT_EQ(count_colour(14), 0);
    EXPECT_GT(count_colour(4), 0);
    sc.clear();
    draw('>', 0, 0, 14);  // other codes keep their colour
    EXPECT_GT(count_colour(14), 0);
}

TEST_F(SymbolDraw, TailsAndUnlistedCodes) {
    draw('"');  // rain only: seven slanted lines under the point
    for (int i = -24; i <= 24; i += 8) EXPECT_EQ(at(i, 6), 14) << i;
    sc.clear();
    draw('|');
    EXPECT_EQ(count_colour(14), 1);
    EXPECT_EQ(at(0, 0), 14);
    sc.clear();
    draw('$', 0, 0, 9);
    EXPECT_EQ(at(0, 11), 14);  // the yellow half ring below the sun
    EXPECT_EQ(at(0, -11), 0);
}

TEST_F(SymbolDraw, EveryCodeStaysNearItsPoint) {
    st.maps.range = 16;
    for (int c = 33; c <= 126; ++c) {
        if (c == 'l') continue;
        sc.clear();
        draw(static_cast<char>(c));
        for (int y = 0; y < sc.height(); ++y)
            for (int x = 0; x < sc.width(); ++x)
                if (sc.point(x, y) != 0) {
                    ASSERT_LE(std::abs(x - kX), 32) << static_cast<char>(c);
                    ASSERT_LE(std::abs(y - kY), 32) << static_cast<char>(c);
                }
    }
}

TEST(SymbolFill, AnOpenOutlineIsNotFloodedAcrossTheScreen) {
    Screen sc;
    sc.box(100, 100, 120, 120, 5);
    EXPECT_TRUE(fill_symbol(sc, 110, 110, 5, 5));
    EXPECT_EQ(sc.point(110, 110), 5);
    sc.clear();
    sc.line(100, 100, 120, 100, 5);  // not closed
    EXPECT_FALSE(fill_symbol(sc, 110, 110, 5, 5));
    EXPECT_EQ(sc.point(110, 110), 0);
    EXPECT_EQ(sc.point(300, 300), 0);
}

TEST_F(SymbolDraw, ChartShowsEverySymbolOnTheTextPage) {
    st.loop.second_page = 1;
    sc.set_pages(1, 1);
    show_symbol_chart(st, pf);
    EXPECT_EQ(sc.draw_page(), 0);
    EXPECT_EQ(sc.display_page(), 0);
    EXPECT_EQ(rtrim(sc.text_row(0, 1)), "ASCII ORDER OF");
    EXPECT_EQ(rtrim(sc.text_row(0, 2)), "QEVA  SYMBOLS:");
    EXPECT_EQ(sc.point(639, 200), 15);
    EXPECT_EQ(sc.point(320, 334), 15);
    // "!" (33) at x = 35 + 150, y = 14 + 9: its bars.
    EXPECT_EQ(sc.point(185, 23), 14);
    EXPECT_EQ(sc.point(639 - 1, 1), 0);
}

TEST(SymbolFont, PlusAndCrossUseTheCurrentColour) {
    EXPECT_EQ(numeral_font(kFontPlus), "nl4nr4nu4nd4");
    EXPECT_EQ(numeral_font(kFontCross), "ne4nf4ng4nh4");
    EXPECT_EQ(numeral_font(0).substr(0, 2), "c0");
    EXPECT_EQ(numeral_font(22), "");
    EXPECT_EQ(font_entry_of('A'), 11);
    EXPECT_EQ(font_entry_of('J'), 20);
    EXPECT_EQ(font_entry_of('K'), -1);
}

TEST(SsidSymbols, DefaultSymbolBySsid) {
    const std::string table(kDefaultSsidSymbols);
    EXPECT_EQ(ssid_symbol(table, "QQ3ABC-9  "), '>');
    EXPECT_EQ(ssid_symbol(table, "QQ3ABC-1  "), 'a');
    EXPECT_EQ(ssid_symbol(table, "QQ3ABC-15 "), 'v');
    EXPECT_EQ(ssid_symbol(table, "QQ3ABC-16 "), '/');
    EXPECT_EQ(ssid_symbol(table, "QQ3ABC-0  "), '/');
    EXPECT_EQ(ssid_symbol(table, "QQ3ABC    "), '/');
    EXPECT_EQ(ssid_symbol(table, "QQ3ABC-X  "), '/');
    std::string t = table;
    EXPECT_FALSE(replace_ssid_symbols(t, "!QEVA1<abc"));
    EXPECT_EQ(t, table);
    EXPECT_TRUE(replace_ssid_symbols(t, "!QEVA1<abcdefghijklmnopq"));
    EXPECT_EQ(t, "abcdefghijklmnopq");
    EXPECT_EQ(ssid_symbol(t, "QQ3ABC-17 "), 'q');
}

}  // namespace
}  // namespace qeva::test
