/*
 * Draws a digit or capital letter from a small bitmap font over a symbol; glyph_index decides both
 * what counts as an overlay and which glyph is used.
 */
#include "maps/symbol_overlay.h"

#include <array>
#include <cstdint>

#include "platform/screen.h"

namespace qeva {

namespace {

// 3 x 5 glyphs, one row a number of 3 bits (4 the leftmost pixel), top row first.
constexpr std::array<std::array<uint8_t, 5>, 36> kGlyphs = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},  // 0-4
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},  // 5-9
    {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7},  // A-E
    {7, 4, 6, 4, 4}, {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2},  // F-J
    {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7}, {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2},  // K-O
    {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5}, {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2},  // P-T
    {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5}, {5, 5, 2, 2, 2},  // U-Y
    {7, 1, 2, 4, 7},                                                                      // Z
}};

// Digits take entries 0 to 9 and capitals follow from 10, so 'C' gives 12. Lower-case letters give
// -1 and are no overlay.
int glyph_index(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return 10 + (c - 'A');
    return -1;
}

}  // namespace

bool is_overlay(char table) { return glyph_index(table) >= 0; }

void draw_overlay(Screen& screen, char overlay, int x, int y, int colour) {
    const int g = glyph_index(overlay);
    if (g < 0) return;
    // The patch reaches one pixel beyond the glyph on every side and must come first, as the glyph
    // is set on top of it.
    screen.fill_box(x - 2, y - 3, x + 2, y + 3, colour);
    // Shifting 4 right walks the row's bits from left to right: a row of 6 sets the left and
    // middle pixels.
    for (int row = 0; row < 5; ++row)
        for (int bit = 0; bit < 3; ++bit)
            if (kGlyphs[static_cast<size_t>(g)][static_cast<size_t>(row)] & (4 >> bit))
                screen.pset(x - 1 + bit, y - 2 + row, 0);
}

}  // namespace qeva
