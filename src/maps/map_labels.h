// Texts on the map: a text written so that it ends just left of a map point (with the "$" form
// that draws a symbol first), and the place-name labels of a map slot.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;
struct MapSlot;
struct Projection;

// "$" + symbol code + colour character + text: the symbol part of a label.
struct SymbolLabel {
    bool has_symbol = false;
    char code = ' ';
    int colour = 0;
    std::string text;  // what is written after the symbol (the whole text when no symbol)
};
SymbolLabel parse_symbol_label(const std::string& text);

void draw_text_at_map_point(Station& st, Platform& pf, double x, double y,
                            const std::string& text, int rows_up);

// Labels whose maximum range is at least the view's range (hidden above the horizon in 3-D).
void draw_map_labels(Station& st, Platform& pf, const MapSlot& slot, const Projection& p);

}  // namespace qeva
