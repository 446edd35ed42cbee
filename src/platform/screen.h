// The graphics screen: an indexed framebuffer per page (640 x 350 or 640 x 200, 16 or 2 colours),
// drawn by our own primitives, with text over the graphics in 8x14 or 8x8 cells and a text
// shadow of the last character and colour printed in every cell. The SDL presenter shows the
// display page; tests read pixels and the shadow directly.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console_font.h"

namespace qeva {

enum class ScreenMode { Ega350x16, Cga200x16, Cga200x2 };

struct TurtleProgram;

// Pixels at offsets from a point, all of one colour, and the box they lie in: a drawing kept as
// its pixels.
struct PixelShape {
    struct Offset {
        int16_t dx, dy;
    };
    std::vector<Offset> offsets;
    std::vector<int> steps;  // the same offsets as dy * Screen::kWidth + dx, for a shape on the page
    int left = 0, top = 0, right = -1, bottom = -1;
    void add(int dx, int dy);  // widens the box
};

// A captured image for get and put (BASIC's GET/PUT).
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

class Screen {
public:
    static constexpr int kWidth = 640;
    static constexpr int kPages = 2;

    explicit Screen(ScreenMode mode = ScreenMode::Ega350x16);
    void set_mode(ScreenMode mode);  // clears both pages
    ScreenMode mode() const { return mode_; }
    int width() const { return kWidth; }
    int height() const { return height_; }
    int colours() const;  // 16 or 2

    // Text geometry: 80 columns x rows; cell height 14 (25 rows on 350 lines), 8 (43 rows on 350
    // lines, or 25 rows on 200 lines). 43 rows exist only on 350 lines: anything else gives 25,
    // which text_rows() then tells. A change of geometry clears both pages, as a mode change does.
    void set_text_rows(int rows);
    int text_rows() const { return text_rows_; }
    int cell_height() const { return cell_height_; }

    // Pages: drawing goes to the draw page, the presenter shows the display page. A page number
    // other than 0 or 1 leaves that choice as it was.
    void set_pages(int draw_page, int display_page);
    int draw_page() const { return draw_page_; }
    int display_page() const { return display_page_; }
    void clear();                 // draw page: colour 0, text shadow blank, cursor home
    void clear_page(int page);

    // Palette: EGA's 16 colours; palette(0, c) in a graphics mode remaps entry 0 (background).
    void palette(int attribute, int colour);
    uint32_t rgb(int colour_index) const;  // 0xRRGGBB as shown, palette applied

    // Primitives, all on the draw page, all clipped. The pen (last point referenced) moves.
    // Colours are taken modulo 16; in the two-colour mode every non-zero colour is 1 (white).
    // pset also makes its colour the turtle's drawing colour.
    void pset(int x, int y, int colour);
    int point(int x, int y) const;  // -1 outside
    void line(int x1, int y1, int x2, int y2, int colour, uint16_t pattern = 0xFFFF) {
        pen_x_ = x2, pen_y_ = y2;
        changed();
        // Both ends beyond the same edge: none of the line is on the page (a symbol off the map).
        if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= kWidth && x2 >= kWidth) ||
            (y1 >= height_ && y2 >= height_))
            return;
        draw_line(x1, y1, x2, y2, colour, pattern);
    }
    void box(int x1, int y1, int x2, int y2, int colour);         // outline
    void fill_box(int x1, int y1, int x2, int y2, int colour);    // filled
    // Circle or arc: start and end angles in radians (counter-clockwise from east, negative
    // values draw the radius line too, as BASIC does); aspect < 1 squeezes vertically, > 1
    // horizontally, the radius applies to the longer axis. aspect <= 0 means the default.
    void circle(int x, int y, int radius, int colour, double start = 0, double end = 0,
                double aspect = 0);
    double default_aspect() const;  // 4/3 * lines / 640
    // Flood fill from (x, y) over everything that is not the border colour (4-connected; pixels
    // already in the fill colour stop it too).
    void paint(int x, int y, int colour, int border);
    // A flood fill kept within `reach` pixels of (x, y): the area of pixels that are neither
    // colour nor border (colours taken modulo 16) is filled only when it does not reach the
    // edge of that window inside the screen; returns whether it was. The pen stays.
    bool paint_near(int x, int y, int colour, int border, int reach);
    // The rectangle between two corners, cut to the screen.
    Image get(int x1, int y1, int x2, int y2) const;
    void put_xor(int x, int y, const Image& image);
    void put_pset(int x, int y, const Image& image);
    // Turtle drawing strings (BASIC's DRAW): U D L R E F G H [n], M x,y / M +-x,+-y, B and N
    // prefixes, C n, TA n, S n; any case. The colour and angle carry over between calls.
    void draw(std::string_view commands);
    void draw(const TurtleProgram& program);  // the same for a compiled string
    // The shape's pixels from (x, y) in the colour, those off the page left out; the pen stays.
    void put_pixels(int x, int y, const PixelShape& shape, int colour);
    int pen_x() const { return pen_x_; }
    int pen_y() const { return pen_y_; }
    void move_pen(int x, int y) { pen_x_ = x; pen_y_ = y; }
    int draw_colour() const { return draw_colour_; }
    void set_draw_colour(int colour) { draw_colour_ = colour; }
    double draw_angle() const { return draw_angle_; }
    int draw_scale() const { return draw_scale_; }

    // Text at 1-based row and column in code page 437, opaque cells (glyph in colour on 0).
    // Text past column 80 is cut. The cursor moves to after the text.
    void print_at(int row, int col, std::string_view cp437_text, int colour);
    void locate(int row, int col);
    void print(std::string_view cp437_text, int colour);  // at the cursor
    int cursor_row() const { return cursor_row_; }
    int cursor_col() const { return cursor_col_; }
    // Text shadow of any page: the character and colour last printed at a cell (blank and 0 when
    // none or after clear).
    char text_at(int page, int row, int col) const;
    int text_colour_at(int page, int row, int col) const;
    std::string text_row(int page, int row) const;  // 80 characters, cp437
    // Blanks a text row of the draw page (cells to colour 0).
    void clear_row(int row);
    // Pixel rows of a text row: (r-1)*h .. r*h-1.
    int row_top(int row) const { return (row - 1) * cell_height_; }
    int row_bottom(int row) const { return row * cell_height_ - 1; }

    // Page access for presenters and snapshots (every text cell printed so far is drawn first).
    const uint8_t* page_pixels(int page) const;
    void write_png(int page, const std::string& path) const;
    // Bumps on every change of the display page's content; presenters redraw when it moves.
    uint64_t generation() const { return generation_; }
    // The bands of kBandRows pixel rows of a page that drawings may have changed since the last
    // call (bit b for rows b * kBandRows on; printed text counts as drawn when it is printed),
    // and they count as undrawn again: the presenter looks only at these.
    static constexpr int kBandRows = 8;
    uint64_t take_drawn_bands(int page) const {
        if (!valid_page(page)) return ~uint64_t{0};
        const uint64_t bands = drawn_bands_[page];
        drawn_bands_[page] = 0;
        return bands;
    }

private:
    // Runs the turtle from the screen's pen, colour, angle and scale, and keeps where it ends.
    template <typename Run>
    void run_turtle_here(Run run);
    static constexpr int kColumns = 80;
    static constexpr int kMaxTextRows = 43;
    uint8_t ink(int colour) const;
    void draw_line(int x1, int y1, int x2, int y2, int colour, uint16_t pattern);
    // The shape's pixels from (x, y) in ink c, those off the page left out (no settling).
    void stamp(int x, int y, const PixelShape& shape, uint8_t c);
    void changed() { ++generation_; }
    // A drawing on the draw page that may change pixel rows y1..y2 (either order, any values).
    void drawn(long long y1, long long y2) {
        if (y1 > y2) std::swap(y1, y2);
        if (y2 < 0 || y1 >= height_) return;
        const int b0 = static_cast<int>(std::max(y1, 0LL)) / kBandRows;
        const int b1 = static_cast<int>(std::min<long long>(y2, height_ - 1)) / kBandRows;
        drawn_bands_[draw_page_] |= bit_span(b0, b1);
    }
    void drawn_page(int page) { drawn_bands_[page] = ~uint64_t{0}; }
    bool valid_page(int page) const { return page >= 0 && page < kPages; }
    // Printing only writes the text shadow and marks the cells; a marked cell is rasterised from
    // the shadow when its pixels are next needed: before graphics overlap it, before they are
    // read, presented or written out. A line of text that the next line overwrites at once (the
    // traffic row) so costs nothing in pixels.
    void mark_cells(int row, int first_col, std::string_view codes, uint8_t colour);
    void raster_cell(int page, int row, int col) const;
    // Rasterises the marked cells of a page that touch the pixel rectangle (any corners, any
    // coordinates); whole_page does them all. The inline part rules out a rectangle whose pixel
    // rows miss every marked text row, the common case for small drawings on a map.
    void settle(int page, long long x1, long long y1, long long x2, long long y2) const {
        if (marked_rows_[page] == 0) return;
        if (const uint64_t rows = marked_rows_[page] & text_rows_crossed(y1, y2); rows != 0)
            settle_cells(page, rows, x1, x2);
    }
    // The marked cells of the text rows (bit r for row r + 1) that the pixel columns x1..x2
    // (either order) cross.
    void settle_cells(int page, uint64_t rows, long long x1, long long x2) const;
    // Whether any cell of the page that touches the pixel rectangle is marked.
    bool has_marked_cells(int page, int x1, int y1, int x2, int y2) const;
    // Bits lo..hi of a word, cut to 0..63 (none when lo > hi after the cut).
    static constexpr uint64_t bit_span(int lo, int hi) {
        lo = std::max(lo, 0), hi = std::min(hi, 63);
        if (lo > hi) return 0;
        return (~uint64_t{0} << lo) & (~uint64_t{0} >> (63 - hi));
    }
    // Text row r + 1 of a pixel row on the page (cells are 14 or 8 pixel rows high).
    int text_row_index(int y) const { return cell_height_ == 14 ? y / 14 : y / 8; }
    // Bit r for every text row r + 1 that the pixel rows y1..y2 (either order) cross.
    uint64_t text_rows_crossed(long long y1, long long y2) const {
        if (y1 > y2) std::swap(y1, y2);
        if (y2 < 0 || y1 >= height_) return 0;
        const int top = text_row_index(static_cast<int>(std::max(y1, 0LL)));
        const int bottom = text_row_index(static_cast<int>(std::min<long long>(y2, height_ - 1)));
        return (uint64_t{2} << bottom) - (uint64_t{1} << top);  // rows 44 at most: no overflow
    }
    void settle_page(int page) const;
    void drop_marks(int page);

    ScreenMode mode_;
    int height_ = 350;
    int text_rows_ = 25, cell_height_ = 14;
    int draw_page_ = 0, display_page_ = 0;
    int pen_x_ = 0, pen_y_ = 0;
    int draw_colour_ = 15;
    double draw_angle_ = 0;
    int draw_scale_ = 4;
    int cursor_row_ = 1, cursor_col_ = 1;
    uint8_t palette_[16];
    // Mutable: the lazy text cells are drawn into the pixels by const readers too.
    mutable std::vector<uint8_t> pixels_[kPages];
    // Marked cells per page: bit c of marked_cols_[page][row][c / 64] for column c + 1, and bit r
    // of marked_rows_[page] while row r + 1 has any.
    mutable uint64_t marked_cols_[kPages][kMaxTextRows][2] = {};
    mutable uint64_t marked_rows_[kPages] = {};
    std::vector<char> shadow_char_[kPages];
    std::vector<uint8_t> shadow_colour_[kPages];
    uint64_t generation_ = 0;
    static_assert((350 + kBandRows - 1) / kBandRows <= 64, "a band per bit");
    mutable uint64_t drawn_bands_[kPages] = {~uint64_t{0}, ~uint64_t{0}};
    std::vector<int> fill_work_;
    // Full outlines of small circles, worked out once per pair of radii (rx * (kStampRadius + 1)
    // + ry; empty until first drawn): the wheels and dots of map symbols are stamped from these.
    static constexpr int kStampRadius = 24;
    std::vector<PixelShape> circle_shapes_;
    const PixelShape& circle_shape(int rx, int ry);
    ConsoleFont font14_, font8_;
};

// Code page 437 to UTF-8, for dumps.
std::string cp437_to_utf8(std::string_view text);

}  // namespace qeva
