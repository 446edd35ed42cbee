/*
 * Draws indexed-colour graphics and text into several pages, putting off the text until its pixels
 * matter. Printing stores codes and colours in the shadow arrays and sets a bit per cell; a later
 * drawing, reading or filling call first rasterises the marked cells in its area, then works on
 * the pixels. That order is needed because a glyph drawn late would cover newer graphics. Text
 * that is printed over or cleared before its pixels are wanted costs no rasterising. Pixels hold
 * palette attributes, which become RGB only on output, so palette changes recolour what is already
 * drawn.
 */
#include "platform/screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <cmath>
#include <iostream>
#include <numbers>

#include "platform/cp437.h"
#include "platform/draw_string.h"
#include "platform/png_writer.h"
#include "platform/raster.h"

namespace qeva {

namespace {

constexpr uint32_t kEgaColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The eight pixels of one glyph row: byte b is 0xFF where bit 0x80 >> b of the row is set.
constexpr std::array<uint64_t, 256> kRowMasks = [] {
    std::array<uint64_t, 256> masks{};
    // For bits 0xC0, b = 0 and 1 match and the mask is 0x000000000000FFFF. Stored little-endian,
    // its low bytes come first in memory, so the two leftmost pixels are the lit ones.
    for (int bits = 0; bits < 256; ++bits)
        for (int b = 0; b < 8; ++b)
            if (bits & (0x80 >> b)) masks[bits] |= uint64_t{0xFF} << (8 * b);
    return masks;
}();
static_assert(std::endian::native == std::endian::little, "row masks are laid out little-endian");

// The first Rows rows of a glyph in the ink (its byte repeated), one page row below the other.
template <int Rows>
void glyph_rows(uint8_t* dst, const uint8_t* glyph, uint64_t ink_bytes) {
#pragma GCC unroll 14
    for (int r = 0; r < Rows; ++r, dst += Screen::kWidth) {
        // Clear bits of the row give zero bytes, so the background is overwritten with colour 0
        // and a cell replaces whatever lay under it. The caller makes sure that all Rows rows lie
        // on the page.
        const uint64_t eight = kRowMasks[glyph[r]] & ink_bytes;
        std::memcpy(dst, &eight, 8);
    }
}

constexpr char kBlankRow[] =
    "                                                                                ";
static_assert(sizeof kBlankRow - 1 == 80, "one blank text row");

constexpr const char* kFont14Path = "/usr/share/consolefonts/Uni2-VGA14.psf.gz";
constexpr const char* kFont8Path = "/usr/share/consolefonts/Uni2-VGA8.psf.gz";

// Accepts a font only at exactly the wanted height and otherwise builds block glyphs. The
// constructor shares warned between its two calls, which limits the message to one per Screen even
// when both fonts fail.
ConsoleFont font_or_blocks(const char* path, int height, bool& warned) {
    auto font = load_console_font(path);
    if (font && font->height == height) return std::move(*font);
    if (!warned) {
        std::cerr << "qeva: console font " << path << " not usable; text is drawn as blocks\n";
        warned = true;
    }
    return block_font(height);
}

RasterPage raster(std::vector<uint8_t>& pixels, int height) {
    return RasterPage{pixels.data(), Screen::kWidth, height};
}

// An angle argument as 0 .. 2 pi (its sign only says whether a radius line is drawn).
double arc_angle(double a) {
    // Infinite and NaN angles become 0, because fmod would return NaN for them. An angle of -7
    // becomes 7 - 2 pi, about 0.717.
    if (!std::isfinite(a)) return 0;
    return std::fmod(std::fabs(a), 2 * std::numbers::pi);
}

}  // namespace

Screen::Screen(ScreenMode mode) : mode_(mode) {
    bool warned = false;
    // Both heights are loaded whatever the mode, since set_mode and set_text_rows switch the cell
    // height without loading fonts.
    font14_ = font_or_blocks(kFont14Path, 14, warned);
    font8_ = font_or_blocks(kFont8Path, 8, warned);
    set_mode(mode);
}

// Puts the whole screen back to its starting state, palette, pen and cursor included. The shadow
// arrays get room for kMaxTextRows rows at once, so set_text_rows can change the layout without
// resizing them. The cells fill the page exactly: 25 x 14 = 350 lines, or 25 x 8 = 200.
void Screen::set_mode(ScreenMode mode) {
    mode_ = mode;
    height_ = mode == ScreenMode::Ega350x16 ? 350 : 200;
    text_rows_ = 25;
    cell_height_ = height_ == 350 ? 14 : 8;
    for (int p = 0; p < kPages; ++p) {
        pixels_[p].assign(static_cast<size_t>(kWidth) * height_, 0);
        shadow_char_[p].assign(kMaxTextRows * kColumns, ' ');
        shadow_colour_[p].assign(kMaxTextRows * kColumns, 0);
        drop_marks(p);
        drawn_page(p);
    }
    draw_page_ = display_page_ = 0;
    for (int i = 0; i < 16; ++i) palette_[i] = static_cast<uint8_t>(i);
    pen_x_ = kWidth / 2;
    pen_y_ = height_ / 2;
    draw_colour_ = colours() - 1;
    draw_angle_ = 0;
    draw_scale_ = 4;
    cursor_row_ = cursor_col_ = 1;
    changed();
}

int Screen::colours() const { return mode_ == ScreenMode::Cga200x2 ? 2 : 16; }

uint8_t Screen::ink(int colour) const {
    if (mode_ == ScreenMode::Cga200x2) return colour != 0 ? 1 : 0;
    return static_cast<uint8_t>(colour & 15);
}

// 43 rows are granted only at 350 lines, where 43 cells of 8 take 344 of them; any other request
// gives 25. An unchanged layout returns before the clearing, so a repeated call keeps the pages,
// while a real change wipes all of them.
void Screen::set_text_rows(int rows) {
    int new_rows = (rows == 43 && height_ == 350) ? 43 : 25;
    int new_cell = (height_ == 350 && new_rows == 25) ? 14 : 8;
    if (new_rows == text_rows_ && new_cell == cell_height_) return;
    text_rows_ = new_rows;
    cell_height_ = new_cell;
    for (int p = 0; p < kPages; ++p) clear_page(p);
    cursor_row_ = cursor_col_ = 1;
}

void Screen::set_pages(int draw_page, int display_page) {
    if (valid_page(draw_page)) draw_page_ = draw_page;
    if (valid_page(display_page)) display_page_ = display_page;
    changed();
}

void Screen::clear() {
    clear_page(draw_page_);
    cursor_row_ = cursor_col_ = 1;
}

void Screen::clear_page(int page) {
    if (!valid_page(page)) return;
    std::fill(pixels_[page].begin(), pixels_[page].end(), 0);
    std::fill(shadow_char_[page].begin(), shadow_char_[page].end(), ' ');
    std::fill(shadow_colour_[page].begin(), shadow_colour_[page].end(), 0);
    drop_marks(page);
    drawn_page(page);
    changed();
}

// Out-of-range arguments are ignored. Pixels stay as they are: after palette(1, 4) in a 16-colour
// mode, those with value 1 come out of rgb as 0xAA0000.
void Screen::palette(int attribute, int colour) {
    if (attribute < 0 || attribute > 15 || colour < 0 || colour > 15) return;
    palette_[attribute] = static_cast<uint8_t>(colour);
    changed();
}

uint32_t Screen::rgb(int colour_index) const {
    if (mode_ == ScreenMode::Cga200x2) return kEgaColours[palette_[colour_index != 0 ? 15 : 0]];
    return kEgaColours[palette_[colour_index & 15]];
}

void Screen::pset(int x, int y, int colour) {
    pen_x_ = x, pen_y_ = y;
    draw_colour_ = colour;
    settle(draw_page_, x, y, x, y);
    drawn(y, y);
    auto page = raster(pixels_[draw_page_], height_);
    page.put(x, y, ink(colour));
    changed();
}

// Returns the pixel value, not an RGB colour, or -1 outside the page. Though const, it may
// rasterise waiting text, which must happen before the read for the pixel to be current.
int Screen::point(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= height_) return -1;
    settle(draw_page_, x, y, x, y);
    return pixels_[draw_page_][static_cast<size_t>(y) * kWidth + x];
}

// Leaves the pen alone, unlike box and fill_box. The settled area is the rectangle spanned by the
// ends, so a slanted line may also draw waiting text that it doesn't touch.
void Screen::draw_line(int x1, int y1, int x2, int y2, int colour, uint16_t pattern) {
    settle(draw_page_, x1, y1, x2, y2);
    drawn(y1, y2);
    auto page = raster(pixels_[draw_page_], height_);
    raster_line(page, x1, y1, x2, y2, ink(colour), pattern);
}

void Screen::box(int x1, int y1, int x2, int y2, int colour) {
    pen_x_ = x2, pen_y_ = y2;
    // Only the cells the four edges cross: text inside a frame stays undrawn until it is seen.
    settle(draw_page_, x1, y1, x2, y1);
    settle(draw_page_, x1, y2, x2, y2);
    settle(draw_page_, x1, y1, x1, y2);
    settle(draw_page_, x2, y1, x2, y2);
    drawn(y1, y2);
    auto page = raster(pixels_[draw_page_], height_);
    raster_box(page, x1, y1, x2, y2, ink(colour));
    changed();
}

void Screen::fill_box(int x1, int y1, int x2, int y2, int colour) {
    pen_x_ = x2, pen_y_ = y2;
    settle(draw_page_, x1, y1, x2, y2);
    drawn(y1, y2);
    auto page = raster(pixels_[draw_page_], height_);
    raster_fill(page, x1, y1, x2, y2, ink(colour));
    changed();
}

// Height to width ratio that makes a circle look round on a 4:3 display: about 0.729 at 350 lines
// and 0.417 at 200.
double Screen::default_aspect() const { return 4.0 / 3.0 * height_ / 640.0; }

void Screen::circle(int x, int y, int radius, int colour, double start, double end, double aspect) {
    pen_x_ = x, pen_y_ = y;
    changed();
    if (radius < 0) return;
    double a = (aspect > 0 && std::isfinite(aspect)) ? aspect : default_aspect();
    // The radius applies to the longer axis and the aspect shrinks the other: radius 100 with
    // aspect 2 gives rx 50 and ry 100, with aspect 0.729 it gives rx 100 and ry 73.
    long rx = radius, ry = radius;
    if (a < 1) ry = std::lround(radius * a);
    else if (a > 1) rx = std::lround(radius / a);
    const bool full = start == 0 && end == 0;
    const double s = full ? 0 : arc_angle(start), e = full ? 0 : arc_angle(end);
    const uint8_t c = ink(colour);
    // Everything the outline and the radius lines touch lies within the radii (one pixel spare
    // for the rounding of the large-circle polygon).
    settle(draw_page_, static_cast<long long>(x) - rx - 1, static_cast<long long>(y) - ry - 1,
           static_cast<long long>(x) + rx + 1, static_cast<long long>(y) + ry + 1);
    drawn(static_cast<long long>(y) - ry - 1, static_cast<long long>(y) + ry + 1);
    if (full && rx <= kStampRadius && ry <= kStampRadius) {
        stamp(x, y, circle_shape(static_cast<int>(rx), static_cast<int>(ry)), c);
        return;
    }
    auto page = raster(pixels_[draw_page_], height_);
    raster_ellipse(page, x, y, static_cast<int>(rx), static_cast<int>(ry), c, full, s, e);
    auto radius_line = [&](double t) {
        raster_line(page, x, y, static_cast<int>(std::lround(x + rx * std::cos(t))),
                    static_cast<int>(std::lround(y - ry * std::sin(t))), c);
    };
    // The sign comes from the original arguments, as s and e have lost it; in radius_line the sine
    // is subtracted because rows grow downwards.
    if (!full && start < 0) radius_line(s);
    if (!full && end < 0) radius_line(e);
}

void Screen::paint(int x, int y, int colour, int border) {
    pen_x_ = x, pen_y_ = y;
    settle_page(draw_page_);  // a flood may reach anywhere
    drawn_page(draw_page_);
    auto page = raster(pixels_[draw_page_], height_);
    raster_paint(page, x, y, ink(colour), ink(border));
    changed();
}

bool Screen::paint_near(int x, int y, int colour, int border, int reach) {
    auto page = raster(pixels_[draw_page_], height_);
    // Only the text cells that the fill looks at need drawing first, mostly none (a station's
    // label lies beside its symbol): the area is found on the page as it is, and found again
    // once the marked cells among the pixels it looked at are drawn. Each round draws at least
    // one cell, so this ends.
    NearArea area = find_near_area(page, x, y, colour & 15, border & 15, reach, fill_work_);
    while (area.looked && has_marked_cells(draw_page_, area.read_x0, area.read_y0, area.read_x1,
                                           area.read_y1)) {
        // The search leaves its marks in the pixels, so they come off before the glyphs are drawn;
        // the other way round, putting the page back would overwrite fresh glyph pixels with old
        // values.
        drop_near_area(page, area, fill_work_);
        settle(draw_page_, area.read_x0, area.read_y0, area.read_x1, area.read_y1);
        area = find_near_area(page, x, y, colour & 15, border & 15, reach, fill_work_);
    }
    if (area.looked) drawn(area.read_y0, area.read_y1);
    if (!area.open) return false;
    // Runs after a leak too, where it restores the page instead of filling, so the leak is tested
    // only afterwards.
    keep_near_area(page, area, ink(colour), fill_work_);
    if (area.leak) return false;
    changed();
    return true;
}

Image Screen::get(int x1, int y1, int x2, int y2) const {
    Image image;
    // The corners may come in any order and are clipped to the page, so the image can be smaller
    // than asked for: columns -5 to 10 give a width of 11. A rectangle wholly outside returns the
    // default Image.
    int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kWidth - 1);
    int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), height_ - 1);
    if (left > right || top > bottom) return image;
    settle(draw_page_, left, top, right, bottom);
    image.width = right - left + 1;
    image.height = bottom - top + 1;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    const auto& px = pixels_[draw_page_];
    for (int row = 0; row < image.height; ++row)
        std::copy_n(px.begin() + static_cast<long>(top + row) * kWidth + left, image.width,
                    image.pixels.begin() + static_cast<long>(row) * image.width);
    return image;
}

namespace {

// Passes each covered page pixel and the image pixel over it to combine and stores the result. An
// image with fewer pixels than width times height draws nothing, and the long long sums keep
// positions near the int limits from overflowing before they are clipped.
template <typename Combine>
void put_image(std::vector<uint8_t>& px, int height, int x, int y, const Image& image, Combine combine) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height)
        return;
    for (int row = 0; row < image.height; ++row) {
        long long sy = static_cast<long long>(y) + row;
        if (sy < 0 || sy >= height) continue;
        for (int col = 0; col < image.width; ++col) {
            long long sx = static_cast<long long>(x) + col;
            if (sx < 0 || sx >= Screen::kWidth) continue;
            uint8_t& dst = px[sy * Screen::kWidth + sx];
            dst = combine(dst, image.pixels[static_cast<size_t>(row) * image.width + col]);
        }
    }
}

}  // namespace

void Screen::put_xor(int x, int y, const Image& image) {
    pen_x_ = x, pen_y_ = y;
    settle(draw_page_, x, y, static_cast<long long>(x) + image.width - 1,
           static_cast<long long>(y) + image.height - 1);
    drawn(y, static_cast<long long>(y) + image.height - 1);
    // Putting the same image twice at the same place restores the page: in 16 colours, 5 under an
    // image pixel of 9 becomes 12, then 5 again. The mask keeps the result within the mode's
    // colours.
    const uint8_t mask = colours() == 2 ? 1 : 15;
    put_image(pixels_[draw_page_], height_, x, y, image,
              [mask](uint8_t d, uint8_t s) { return static_cast<uint8_t>((d ^ s) & mask); });
    changed();
}

void Screen::put_pset(int x, int y, const Image& image) {
    pen_x_ = x, pen_y_ = y;
    settle(draw_page_, x, y, static_cast<long long>(x) + image.width - 1,
           static_cast<long long>(y) + image.height - 1);
    drawn(y, static_cast<long long>(y) + image.height - 1);
    const uint8_t mask = colours() == 2 ? 1 : 15;
    put_image(pixels_[draw_page_], height_, x, y, image,
              [mask](uint8_t, uint8_t s) { return static_cast<uint8_t>(s & mask); });
    changed();
}

// Runs the commands on a copy of the pen state and copies it back when they are done, so the
// turtle's position has the last word over pen moves made by drawing calls on the way.
template <typename Run>
void Screen::run_turtle_here(Run run) {
    TurtleState turtle{pen_x_, pen_y_, draw_colour_, draw_angle_, draw_scale_};
    run(turtle);
    pen_x_ = turtle.x, pen_y_ = turtle.y;
    draw_colour_ = turtle.colour;
    draw_angle_ = turtle.angle;
    draw_scale_ = turtle.scale;
    changed();
}

void Screen::draw(std::string_view commands) {
    run_turtle_here([&](TurtleState& turtle) { run_turtle(commands, turtle, *this); });
}

void Screen::draw(const TurtleProgram& program) {
    run_turtle_here([&](TurtleState& turtle) { run_turtle(program, turtle, *this); });
}

void Screen::put_pixels(int x, int y, const PixelShape& shape, int colour) {
    if (shape.offsets.empty()) return;
    const long long left = static_cast<long long>(x) + shape.left;
    const long long right = static_cast<long long>(x) + shape.right;
    const long long top = static_cast<long long>(y) + shape.top;
    const long long bottom = static_cast<long long>(y) + shape.bottom;
    settle(draw_page_, left, top, right, bottom);
    drawn(top, bottom);
    stamp(x, y, shape, ink(colour));
    changed();
}

// Writes pixels only: the callers settle the area and report its rows first. If the shape's bounds
// lie wholly on the page, the precomputed steps are added to the centre's index without a test per
// pixel; the centre itself may then be off the page, as only the sums are used as indexes. A shape
// partly on the page goes through put, which clips.
void Screen::stamp(int x, int y, const PixelShape& shape, uint8_t c) {
    const long long left = static_cast<long long>(x) + shape.left;
    const long long right = static_cast<long long>(x) + shape.right;
    const long long top = static_cast<long long>(y) + shape.top;
    const long long bottom = static_cast<long long>(y) + shape.bottom;
    auto page = raster(pixels_[draw_page_], height_);
    if (page.inside(left, top) && page.inside(right, bottom)) {
        const long long origin = static_cast<long long>(y) * kWidth + x;
        for (const int step : shape.steps) page.pixels[origin + step] = c;
    } else if (right >= 0 && bottom >= 0 && left < kWidth && top < height_) {
        for (const PixelShape::Offset o : shape.offsets)
            page.put(static_cast<long long>(x) + o.dx, static_cast<long long>(y) + o.dy, c);
    }
}

// Traces each pair of radii once and keeps the result. Both radii must lie in 0 to kStampRadius,
// which circle checks. The table is sized on first use and not resized here later, so returned
// references stay valid; an empty shape means not traced yet.
const PixelShape& Screen::circle_shape(int rx, int ry) {
    if (circle_shapes_.empty()) circle_shapes_.resize((kStampRadius + 1) * (kStampRadius + 1));
    PixelShape& shape = circle_shapes_[static_cast<size_t>(rx) * (kStampRadius + 1) + ry];
    if (!shape.offsets.empty()) return shape;  // every outline has a pixel at least
    // The outline as raster_ellipse draws it, centred on a scratch page that holds it whole
    // (with room to spare, whatever the rounding of a thin ellipse does at its ends).
    const int half = 2 * kStampRadius, w = 2 * half + 1;
    std::vector<uint8_t> scratch(static_cast<size_t>(w) * w, 0);
    RasterPage page{scratch.data(), w, w};
    raster_ellipse(page, half, half, rx, ry, 1, true, 0, 0);
    for (int py = 0; py < w; ++py)
        for (int px = 0; px < w; ++px)
            if (scratch[static_cast<size_t>(py) * w + px] != 0) shape.add(px - half, py - half);
    return shape;
}

// The first pixel sets the bounds and later ones widen them. offsets and steps stay parallel: the
// offset (-1, 2) has the step 2 * kWidth - 1, its distance from the centre in the pixel array.
void PixelShape::add(int dx, int dy) {
    if (offsets.empty()) left = right = dx, top = bottom = dy;
    left = std::min(left, dx), right = std::max(right, dx);
    top = std::min(top, dy), bottom = std::max(bottom, dy);
    offsets.push_back({static_cast<int16_t>(dx), static_cast<int16_t>(dy)});
    steps.push_back(dy * Screen::kWidth + dx);
}

// Records text without touching pixels; a second print into a waiting cell just replaces its code
// and colour. The run must already be clipped to columns 1 to 80. Columns past the 64th go into
// the second word: ten characters from column 60 give lo 59 and hi 68, so bits 59 to 63 of the
// first word and 0 to 4 of the second.
void Screen::mark_cells(int row, int first_col, std::string_view codes, uint8_t colour) {
    const size_t cell = static_cast<size_t>(row - 1) * kColumns + (first_col - 1);
    std::memcpy(shadow_char_[draw_page_].data() + cell, codes.data(), codes.size());
    std::memset(shadow_colour_[draw_page_].data() + cell, colour, codes.size());
    const int lo = first_col - 1, hi = first_col - 1 + static_cast<int>(codes.size()) - 1;
    uint64_t* cols = marked_cols_[draw_page_][row - 1];
    cols[0] |= bit_span(lo, hi);
    cols[1] |= bit_span(lo - 64, hi - 64);
    marked_rows_[draw_page_] |= uint64_t{1} << (row - 1);
}

// Redraws a whole cell from the shadow arrays, background included. It neither reads nor changes
// the marks; settle_cells does that.
void Screen::raster_cell(int page, int row, int col) const {
    size_t cell = static_cast<size_t>(row - 1) * kColumns + (col - 1);
    const uint8_t code = static_cast<uint8_t>(shadow_char_[page][cell]);
    const uint8_t colour = shadow_colour_[page][cell];
    const ConsoleFont& font = cell_height_ == 14 ? font14_ : font8_;
    const uint8_t* glyph = font.glyph(code);
    const int x0 = (col - 1) * 8, y0 = row_top(row);
    // Held in locals: the pixel stores would otherwise make the compiler reload them per row.
    const int rows = std::min(cell_height_, height_ - y0), font_rows = font.height;
    if (rows <= 0) return;
    const uint64_t ink_bytes = uint64_t{colour} * 0x0101010101010101ull;
    uint8_t* dst = pixels_[page].data() + static_cast<size_t>(y0) * kWidth + x0;
    // The usual cell, a whole glyph of the font's height on the page, in straight-line code.
    if (ink_bytes != 0 && rows == font_rows && (rows == 14 || rows == 8)) {
        if (rows == 14) glyph_rows<14>(dst, glyph, ink_bytes);
        else glyph_rows<8>(dst, glyph, ink_bytes);
        return;
    }
    // Rows of the glyph, then colour 0 below a font shorter than the cell.
    const int drawn_rows = ink_bytes == 0 ? 0 : std::min(rows, font_rows);
    int r = 0;
    for (; r < drawn_rows; ++r, dst += kWidth) {
        const uint64_t eight = kRowMasks[glyph[r]] & ink_bytes;
        std::memcpy(dst, &eight, 8);
    }
    for (; r < rows; ++r, dst += kWidth) std::memset(dst, 0, 8);
}

// Answers whether settling this rectangle would draw something, without drawing. Pixel columns
// become text columns on division by 8, so x from 100 to 130 covers bits 12 to 16.
bool Screen::has_marked_cells(int page, int x1, int y1, int x2, int y2) const {
    uint64_t rows = marked_rows_[page] & text_rows_crossed(y1, y2);
    if (rows == 0) return false;
    if (x1 > x2) std::swap(x1, x2);
    if (x2 < 0 || x1 >= kWidth) return false;
    const int c0 = std::max(x1, 0) / 8, c1 = std::min(x2, kWidth - 1) / 8;
    const uint64_t want_low = bit_span(c0, c1), want_high = bit_span(c0 - 64, c1 - 64);
    for (; rows != 0; rows &= rows - 1) {
        const uint64_t* cols = marked_cols_[page][std::countr_zero(rows)];
        if ((cols[0] & want_low) | (cols[1] & want_high)) return true;
    }
    return false;
}

// rows must have a bit set, as the loop tests it only after the first pass. Just the waiting cells
// inside the columns are drawn, and their marks are cleared so that they aren't drawn again over
// later graphics.
void Screen::settle_cells(int page, uint64_t rows, long long x1, long long x2) const {
    if (x1 > x2) std::swap(x1, x2);
    if (x2 < 0 || x1 >= kWidth) return;
    const int c0 = static_cast<int>(std::max(x1, 0LL)) / 8;
    const int c1 = static_cast<int>(std::min<long long>(x2, kWidth - 1)) / 8;
    // Column bits c0..c1 in the two words.
    const uint64_t want_low = bit_span(c0, c1), want_high = bit_span(c0 - 64, c1 - 64);
    do {
        const int r = std::countr_zero(rows);
        rows &= rows - 1;
        uint64_t* cols = marked_cols_[page][r];
        const uint64_t due_low = cols[0] & want_low, due_high = cols[1] & want_high;
        if ((due_low | due_high) == 0) continue;
        cols[0] &= ~due_low, cols[1] &= ~due_high;
        for (uint64_t due = due_low; due != 0; due &= due - 1)
            raster_cell(page, r + 1, std::countr_zero(due) + 1);
        for (uint64_t due = due_high; due != 0; due &= due - 1)
            raster_cell(page, r + 1, 64 + std::countr_zero(due) + 1);
        // A row's bit goes once both of its column words are empty, which lets has_marked_cells
        // skip the row without reading its columns.
        if ((cols[0] | cols[1]) == 0) marked_rows_[page] &= ~(uint64_t{1} << r);
    } while (rows != 0);
}

void Screen::settle_page(int page) const { settle(page, 0, 0, kWidth - 1, height_ - 1); }

void Screen::drop_marks(int page) {
    std::memset(marked_cols_[page], 0, sizeof marked_cols_[page]);
    marked_rows_[page] = 0;
}

// The cursor moves even if the row is out of range or the text is clipped, and column 81 stands
// for a full row. "ABCD" at column 79 stores "AB" and leaves the cursor at 81; at column -1 it
// stores "CD" in columns 1 and 2.
void Screen::print_at(int row, int col, std::string_view cp437_text, int colour) {
    cursor_row_ = std::clamp(row, 1, text_rows_);
    long long after = static_cast<long long>(col) + static_cast<long long>(cp437_text.size());
    cursor_col_ = static_cast<int>(std::clamp<long long>(after, 1, kColumns + 1));
    if (row < 1 || row > text_rows_) return;
    // The cells of columns 1 .. 80 that the text covers, written as one run.
    const long long first = std::max(static_cast<long long>(col), 1LL);
    const long long last = std::min(after - 1, static_cast<long long>(kColumns));
    if (first <= last) {
        drawn(row_top(row), row_bottom(row));
        mark_cells(row, static_cast<int>(first),
                   cp437_text.substr(static_cast<size_t>(first - col),
                                     static_cast<size_t>(last - first + 1)),
                   ink(colour));
    }
    changed();
}

void Screen::locate(int row, int col) {
    cursor_row_ = std::clamp(row, 1, text_rows_);
    cursor_col_ = std::clamp(col, 1, kColumns);
}

// There is no wrapping or scrolling: with the cursor at column 81 after a full row, further text
// is not stored until the cursor is moved back.
void Screen::print(std::string_view cp437_text, int colour) {
    print_at(cursor_row_, cursor_col_, cp437_text, colour);
}

// Reads the shadow, not the pixels, so graphics drawn over a cell don't change the answer and
// waiting text needn't be rasterised. Positions outside the page read as blank.
char Screen::text_at(int page, int row, int col) const {
    if (!valid_page(page) || row < 1 || row > text_rows_ || col < 1 || col > kColumns) return ' ';
    return shadow_char_[page][static_cast<size_t>(row - 1) * kColumns + (col - 1)];
}

int Screen::text_colour_at(int page, int row, int col) const {
    if (!valid_page(page) || row < 1 || row > text_rows_ || col < 1 || col > kColumns) return 0;
    return shadow_colour_[page][static_cast<size_t>(row - 1) * kColumns + (col - 1)];
}

std::string Screen::text_row(int page, int row) const {
    if (!valid_page(page) || row < 1 || row > text_rows_) return std::string(kColumns, ' ');
    auto begin = shadow_char_[page].begin() + static_cast<long>(row - 1) * kColumns;
    return std::string(begin, begin + kColumns);
}

void Screen::clear_row(int row) {
    if (row < 1 || row > text_rows_) return;
    // A blank cell (colour 0) rasterises to colour 0 over the whole cell, and the cells of a row
    // cover its pixel rows whole: the row is cleared by marking its 80 cells blank. The traffic
    // row is cleared for every line and printed over at once, so it is seldom drawn at all.
    drawn(row_top(row), row_bottom(row));
    mark_cells(row, 1, std::string_view(kBlankRow, kColumns), 0);
    changed();
}

// An invalid page number selects the displayed page. The whole page is settled first; text printed
// after the call isn't in the pixels behind the pointer until something settles it.
const uint8_t* Screen::page_pixels(int page) const {
    const int p = valid_page(page) ? page : display_page_;
    settle_page(p);
    return pixels_[p].data();
}

void Screen::write_png(int page, const std::string& path) const {
    std::vector<uint32_t> colours_shown;
    for (int i = 0; i < colours(); ++i) colours_shown.push_back(rgb(i));
    write_indexed_png(path, kWidth, height_, page_pixels(page), colours_shown);
}

}  // namespace qeva
