/*
 * Checks text output on a real Screen by comparing two records of it: the stored characters and
 * colours, and the pixels of the page. Tests print through the fixture's screen, then read the
 * shadow back with text_row and text_at and the pixels with cell or extent_of. The later tests
 * cover what glyphs depend on: the code page 437 conversions and the font parser, which is fed a
 * small PSF2 font built in memory. Rows and columns of text count from 1, pixels from 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console_font.h"
#include "platform/cp437.h"
#include "platform/screen.h"
#include "platform/screen_test_support.h"

namespace qeva {
namespace {

using testing_support::extent_of;

class ScreenTextTest : public ::testing::Test {
protected:
    // A new fixture object is made for each test, so mode, row count, pages and cursor start from
    // the defaults: 25 rows of 14 lines, 350 lines in all.
    Screen s;
    // Pixels of one text cell of a page, row by row.
    std::vector<int> cell(int page, int row, int col) const {
        // Column 5 covers x = 32 to 39. The result holds 8 values per pixel row, so pixel (x, y)
        // of the cell is at y * 8 + x; other tests index it that way.
        std::vector<int> out;
        const uint8_t* px = s.page_pixels(page);
        for (int y = s.row_top(row); y <= s.row_bottom(row); ++y)
            for (int x = (col - 1) * 8; x < col * 8; ++x) out.push_back(px[y * 640 + x]);
        return out;
    }
    // Counts pixels that are not colour 0, whatever colour they have.
    static int lit(const std::vector<int>& pixels) {
        int n = 0;
        for (int p : pixels) n += p != 0;
        return n;
    }
};

TEST_F(ScreenTextTest, GeometryFollowsRowsAndLines) {
    EXPECT_EQ(s.cell_height(), 14);
    EXPECT_EQ(s.row_top(2), 14);
    EXPECT_EQ(s.row_bottom(2), 27);
    // 43 rows on 350 lines leave 350 / 43 = 8 whole lines per row, and 6 lines over at the bottom.
    s.set_text_rows(43);
    EXPECT_EQ(s.text_rows(), 43);
    EXPECT_EQ(s.cell_height(), 8);
    s.set_text_rows(25);
    EXPECT_EQ(s.cell_height(), 14);
    s.set_mode(ScreenMode::Cga200x16);
    EXPECT_EQ(s.cell_height(), 8);
    s.set_text_rows(43);  // no room for 43 rows on 200 lines
    // The refused request leaves both the row count and the cell height as they were.
    EXPECT_EQ(s.text_rows(), 25);
    EXPECT_EQ(s.cell_height(), 8);
}

TEST_F(ScreenTextTest, PrintFillsTheShadowAndTheCells) {
    // A ground of colour 3 tells three cases apart: 14 is glyph, 0 is the cell's own background,
    // and 3 is a pixel the print never touched.
    s.fill_box(0, 0, 639, 349, 3);
    s.print_at(3, 5, "HELLO", 14);
    // 4 + 5 + 71 = 80: the row always comes back at full width, padded with spaces.
    EXPECT_EQ(s.text_row(0, 3), std::string(4, ' ') + "HELLO" + std::string(71, ' '));
    EXPECT_EQ(s.text_at(0, 3, 5), 'H');
    // HELLO fills columns 5 to 9, so this is the colour of its last letter, and the cursor rests
    // on column 10.
    EXPECT_EQ(s.text_colour_at(0, 3, 9), 14);
    EXPECT_EQ(s.cursor_row(), 3);
    EXPECT_EQ(s.cursor_col(), 10);
    auto h = cell(0, 3, 5);
    EXPECT_GT(lit(h), 10);
    for (int p : h) EXPECT_TRUE(p == 0 || p == 14);  // opaque: glyph colour on 0
    for (int p : cell(0, 3, 4)) EXPECT_EQ(p, 3);     // the neighbour is untouched
    // A space is drawn like any other character and wipes the H. It also puts the cursor on column
    // 6, which is where the next print without a position lands.
    s.print_at(3, 5, " ", 14);
    for (int p : cell(0, 3, 5)) EXPECT_EQ(p, 0);
    s.print(".", 2);  // at the cursor
    EXPECT_EQ(s.text_at(0, 3, 6), '.');
}

TEST_F(ScreenTextTest, TextPastColumnEightyAndRowsBeyondTheScreenAreCut) {
    // A, B and C take columns 78 to 80. D and E are dropped instead of wrapping to row 2, which
    // the max_y check below confirms.
    s.print_at(1, 78, "ABCDE", 15);
    EXPECT_EQ(s.text_row(0, 1).substr(77), "ABC");
    // The characters fall on columns -1, 0 and 1, so the first two are cut and the Z still lands
    // in its right place.
    s.print_at(1, -1, "xyZ", 15);
    EXPECT_EQ(s.text_at(0, 1, 1), 'Z');
    s.print_at(26, 1, "lost", 15);
    s.print_at(0, 1, "lost", 15);
    // Asking for a row past the end gives 80 spaces rather than an error.
    EXPECT_EQ(s.text_row(0, 26), std::string(80, ' '));
    EXPECT_LE(extent_of(s, 0, 15).max_y, 13);
    // Changing the row count also wipes the page: the row 1 text had colour 15 too, yet the extent
    // below finds that colour in the new cell alone.
    s.set_text_rows(43);
    s.print_at(43, 80, "Q", 15);
    EXPECT_EQ(s.text_at(0, 43, 80), 'Q');
    auto q = extent_of(s, 0, 15);
    // Row 43 begins at 42 * 8 = 336 and ends at 343; column 80 begins at 79 * 8 = 632.
    EXPECT_GE(q.min_y, 336);
    EXPECT_LE(q.max_y, 343);
    EXPECT_GE(q.min_x, 632);
}

TEST_F(ScreenTextTest, ClearAndPagesKeepTheirOwnShadows) {
    s.print_at(5, 1, "PAGE ZERO", 10);
    // The first argument is the page drawn on. Both texts go to the same row, so a shadow shared
    // between pages would show up here.
    s.set_pages(1, 0);
    s.print_at(5, 1, "PAGE ONE", 11);
    EXPECT_EQ(s.text_row(0, 5).substr(0, 9), "PAGE ZERO");
    EXPECT_EQ(s.text_row(1, 5).substr(0, 9), "PAGE ONE ");
    s.clear();  // the draw page only
    EXPECT_EQ(s.text_row(1, 5), std::string(80, ' '));
    EXPECT_EQ(s.text_colour_at(1, 5, 1), 0);
    EXPECT_EQ(s.text_row(0, 5).substr(0, 9), "PAGE ZERO");
    EXPECT_EQ(extent_of(s, 1, 11).count, 0);
    s.set_pages(0, 0);
    s.print_at(6, 1, "ROW SIX", 10);
    s.clear_row(5);
    EXPECT_EQ(s.text_row(0, 5), std::string(80, ' '));
    EXPECT_EQ(s.text_row(0, 6).substr(0, 7), "ROW SIX");
    // Both rows were printed in colour 10, so an extent inside row 6 proves that the pixels of row
    // 5 are gone and not just its characters.
    auto e = extent_of(s, 0, 10);
    EXPECT_GE(e.min_y, s.row_top(6));
    EXPECT_LE(e.max_y, s.row_bottom(6));
    EXPECT_GT(e.count, 20);
}

TEST(ScreenClearRowTest, AClearedRowIsColourZeroOverItsWholeBandAndNothingElse) {
    // Graphics and text over the row and its neighbours; the row then goes blank in every
    // pixel (text printed there before or after graphics alike), the rows around it stay.
    struct Case { ScreenMode mode; int rows, row; };
    // The cases take in the last row with no lines left under it (25 * 14 = 350), the last row
    // with 6 lines left under it (43 * 8 = 344), a middle row, and the first row in two colours.
    for (Case c : {Case{ScreenMode::Ega350x16, 25, 25}, Case{ScreenMode::Ega350x16, 25, 7},
                   Case{ScreenMode::Ega350x16, 43, 43}, Case{ScreenMode::Cga200x16, 25, 25},
                   Case{ScreenMode::Cga200x2, 25, 1}}) {
        Screen s(c.mode);
        s.set_text_rows(c.rows);
        // The box paints over this text, while the second text is painted over the box. Clearing
        // must blank the row either way.
        s.print_at(c.row, 3, "BEFORE THE BOX", 14);
        s.fill_box(0, 0, 639, s.height() - 1, 9);
        s.print_at(c.row, 40, "AFTER THE BOX", 12);
        s.clear_row(c.row);
        EXPECT_EQ(s.text_row(0, c.row), std::string(80, ' '));
        EXPECT_EQ(s.text_colour_at(0, c.row, 40), 0);
        const uint8_t* px = s.page_pixels(0);
        // With two colours the box's colour 9 is stored as pixel value 1.
        const int expect_around = s.colours() == 2 ? 1 : 9;
        for (int y = 0; y < s.height(); ++y) {
            const bool in_row = y >= s.row_top(c.row) && y <= s.row_bottom(c.row);
            for (int x = 0; x < 640; ++x)
                ASSERT_EQ(px[y * 640 + x], in_row ? 0 : expect_around)
                    << c.rows << " row " << c.row << " x=" << x << " y=" << y;
        }
    }
}

TEST_F(ScreenTextTest, DegreeSignIsTheFontsDegreeGlyph) {
    // The two row counts give cells of 14 and 8 lines, so both glyph sizes are checked.
    for (int rows : {25, 43}) {
        s.set_text_rows(rows);
        s.print_at(2, 1, "\xF8", 15);
        EXPECT_EQ(static_cast<uint8_t>(s.text_at(0, 2, 1)), 248);
        auto degree = cell(0, 2, 1);
        EXPECT_GT(lit(degree), 4) << rows;
        // A degree sign sits in the upper half of its cell (Latin-1's 248 would be an o-slash).
        int h = s.cell_height();
        for (int y = h / 2 + 1; y < h; ++y)
            for (int x = 0; x < 8; ++x) EXPECT_EQ(degree[y * 8 + x], 0) << rows << " y=" << y;
        s.print_at(3, 1, "o", 15);
        EXPECT_NE(cell(0, 3, 1), degree);
    }
}

TEST_F(ScreenTextTest, CodePageGlyphsComeThroughTheUnicodeTable) {
    // The full block and the horizontal box line, whose shapes are known.
    s.print_at(1, 1, "\xDB\xC4", 4);
    for (int p : cell(0, 1, 1)) EXPECT_EQ(p, 4);
    auto line = cell(0, 1, 2);
    int full_rows = 0;
    for (int y = 0; y < 14; ++y) {
        int n = 0;
        for (int x = 0; x < 8; ++x) n += line[y * 8 + x] != 0;
        // A line with gaps at its sides would not join up with the same character in the next
        // cell.
        EXPECT_TRUE(n == 0 || n == 8);
        full_rows += n == 8;
    }
    EXPECT_GE(full_rows, 1);
    EXPECT_LE(full_rows, 2);
}

TEST_F(ScreenTextTest, Cp437ToUtf8) {
    EXPECT_EQ(cp437_to_utf8("N 12\xF8"), "N 12\u00B0");
    EXPECT_EQ(cp437_to_utf8("\xC4\xB3\xDB"), "\u2500\u2502\u2588");
    // The explicit length keeps the zero byte inside the string; it comes out as a space and does
    // not end the text.
    EXPECT_EQ(cp437_to_utf8(std::string("a\0b", 3)), "a b");
    // Bytes 1 and 127 are converted as the picture characters of the code page, not passed through
    // as control codes.
    EXPECT_EQ(cp437_to_utf8("\x01\x7F\x80\xE1"), "\u263A\u2302\u00C7\u00DF");
    EXPECT_EQ(cp437_to_unicode(248), U'\u00B0');
}

// A PSF2 font of four glyphs: 0 blank, 1 all set, 2 top row, 3 the degree sign (by its table).
std::vector<uint8_t> tiny_psf2(bool with_table) {
    std::vector<uint8_t> d;
    // Appends the lowest byte first, so 32 becomes 20 00 00 00 in hex.
    auto u32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) d.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    d = {0x72, 0xB5, 0x4A, 0x86};
    // After the 4 signature bytes come version, header size, flags, glyph count, bytes per glyph,
    // height and width: 4 + 7 * 4 = 32 bytes, the header size given here.
    u32(0), u32(32), u32(with_table ? 1 : 0), u32(4), u32(8), u32(8), u32(8);
    for (int g = 0; g < 4; ++g)
        for (int r = 0; r < 8; ++r) d.push_back(g == 1 ? 0xFF : (g == 2 && r == 0) ? 0xFF : (g == 3 && r < 3) ? 0x3C : 0);
    if (with_table) {
        // One entry per glyph, in glyph order. 0xFE starts a sequence of several characters and
        // 0xFF ends the entry, so glyph 2 stands for A alone and for the pair AB.
        std::vector<std::vector<uint8_t>> table = {{' '}, {0xE2, 0x96, 0x88}, {'A', 0xFE, 'A', 'B'}, {0xC2, 0xB0}};
        for (auto& t : table) {
            d.insert(d.end(), t.begin(), t.end());
            d.push_back(0xFF);
        }
    }
    return d;
}

TEST(ConsoleFontTest, ParsesPsf2ThroughItsTable) {
    auto font = parse_psf(tiny_psf2(true));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->height, 8);
    // Byte 219 converts to U+2588, the table assigns that to glyph 1, and glyph 1 has all its bits
    // set.
    EXPECT_EQ(font->glyph(219)[5], 0xFF);  // full block
    EXPECT_EQ(font->glyph(248)[0], 0x3C);  // degree sign
    EXPECT_EQ(font->glyph('A')[0], 0xFF);  // "A" alone, not the sequence after it
    EXPECT_EQ(font->glyph('B')[0], 0x00);  // only in a sequence: not mapped
    auto plain = parse_psf(tiny_psf2(false));  // no table: glyphs in PC order
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->glyph(1)[7], 0xFF);
    // 200 is beyond the four glyphs, and the lookup yields a blank one.
    EXPECT_EQ(plain->glyph(200)[0], 0x00);
}

TEST(ConsoleFontTest, ReadsTheInstalledFonts) {
    for (auto [path, height] : {std::pair{"/usr/share/consolefonts/Uni2-VGA14.psf.gz", 14},
                                std::pair{"/usr/share/consolefonts/Uni2-VGA8.psf.gz", 8}}) {
        auto font = load_console_font(path);
        ASSERT_TRUE(font) << path;
        EXPECT_EQ(font->height, height);
        int lit = 0;
        // Counts the glyph's lines that have any pixel, not the pixels themselves.
        for (int r = 0; r < height; ++r) lit += font->glyph('A')[r] != 0;
        EXPECT_GT(lit, 3);
    }
}

TEST(ConsoleFontTest, BrokenOrMissingFontsAreRefusedSafely) {
    EXPECT_FALSE(load_console_font("/nonexistent/font.psf.gz"));
    auto good = tiny_psf2(true);
    // Tries each length from 0 up to one byte short. Results are ignored because a cut inside the
    // table might still leave a usable font.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        std::vector<uint8_t> part(good.begin(), good.begin() + static_cast<long>(cut));
        parse_psf(part);  // never reads past the end
    }
    auto wide = good;
    // Offset 28 is the low byte of the width, the last header field.
    wide[28] = 9;  // 9 pixels wide
    EXPECT_FALSE(parse_psf(wide));
    EXPECT_FALSE(parse_psf(std::vector<uint8_t>{0x36, 0x04, 0x02, 0x0E}));
    // This font is built without a file: the space is blank and a letter is not.
    auto blocks = block_font(14);
    EXPECT_EQ(blocks.height, 14);
    EXPECT_EQ(blocks.glyph(' ')[5], 0);
    EXPECT_NE(blocks.glyph('A')[5], 0);
}

}  // namespace
}  // namespace qeva
