/*
 * Finds a symbol's drawing string in two steps, font_entry_of from character to table index and
 * numeral_font from index to string; the -1 of an unknown character may go straight into the
 * second step, which answers it with an empty view.
 */
#include "maps/symbol_font.h"

#include <array>

namespace qeva {

namespace {

constexpr std::array<std::string_view, kNumeralFontEntries> kFont = {
    "c0bm-3,-2er3fd3gl3hu2",        "c0u3ged5rl2",
    "c0bm-3,-2er3fgm-4,2dr5",       "c0bm-3,-2er3fglrfdgl3h",
    "c0bm+1,-3g5r6bm-1,-2d3",       "c0bm+2,-3l5d2r4fdgl3h",
    "c0bm+2,-2hl3gd3fr3eu1hl3",     "c0bm-2,-2ur5g4d",
    "c0bul2her3fgl3gdfr3euh",       "c0bm-3,1fr3eu3hl3gfr4",
    "nl4nr4nu4nd4",                 "c0bm-3,+2u3e2f2d3bm-4,-2c0r3",
    "c0bm-3,+2u5r3fgl3r3fdgl3",     "c0bm+1,-2hl2gd3fr2e",
    "c0bm-3,+1u4r3fd3gl3",          "c0bm+1,-3l4d5r4bm-1,-3l2",
    "c0bm+1,-3l4d5u2r3",            "c0bm+1,-2hl2gd3fr2eul",
    "c0bm+1,-3d5u3l4u2d5",          "c0bm-1,0u3rl2rd5rl2r",
    "c0bm+1,-3l2r2ld5l3hu",         "ne4nf4ng4nh4",
};

}  // namespace

std::string_view numeral_font(int entry) {
    if (entry < 0 || entry >= kNumeralFontEntries) return {};
    return kFont[static_cast<size_t>(entry)];
}

int font_entry_of(char code) {
    if (code >= '0' && code <= '9') return code - '0';
    // The letters follow the plus sign at entry 10, so 'A' gives 11 and 'J' gives 20; lower case
    // gets -1.
    if (code >= 'A' && code <= 'J') return code - 'A' + 11;
    return -1;
}

}  // namespace qeva
