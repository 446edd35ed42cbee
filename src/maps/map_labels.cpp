/*
 * Places text on the map at projected positions. The labels of a slot are projected one by one and
 * handed to the point-text routine, which splits off an optional symbol prefix, draws the symbol
 * and then prints the remaining text.
 */
#include "maps/map_labels.h"

#include <algorithm>
#include <cmath>

#include "core/station.h"
#include "maps/projection.h"
#include "maps/symbol_draw.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

SymbolLabel parse_symbol_label(const std::string& text) {
    SymbolLabel s;
    if (at(text, 1) != '$') {
        s.text = text;
        return s;
    }
    s.has_symbol = true;
    s.code = at(text, 2);
    char c = at(text, 3);
    if (c >= '0' && c <= '9') {
        s.colour = c - '0';
    } else if (c >= 'A') {
        // 'A' gives 10 and 'F' gives 15; anything higher is held at 15. Characters below 'A' that
        // are not digits leave colour 0.
        s.colour = std::min(c - 'A' + 10, 15);
    }
    s.text = mid(text, 4);
    return s;
}

void draw_text_at_map_point(Station& st, Platform& pf, double x, double y,
                            const std::string& text, int rows_up) {
    Screen& sc = pf.screen;
    SymbolLabel s = parse_symbol_label(text);
    if (s.has_symbol)
        draw_symbol(st, pf, s.code, 0, 0, pixel(x), pixel(y), s.colour, 0);
    int len = length(s.text);
    if (len == 0) return;
    double h = sc.cell_height();
    int rows = sc.text_rows();
    if (!(y > 2 * h && y < h * (rows - 1))) return;
    // Keeps the start column at 1 or more, since x / 8 - len stays above 1. The symbol has already
    // been drawn when text is rejected here.
    if (!(8.0 * len + 8 < x && x < 632)) return;
    // With x = 320 and five characters the text starts at column 35 and ends at column 39, one
    // column short of the point.
    int col = static_cast<int>(std::lround(x / 8 - len));
    int row = static_cast<int>(std::lround(y / h - rows_up));
    sc.print_at(row, col, s.text, st.settings.fg_colour);
}

void draw_map_labels(Station& st, Platform& pf, const MapSlot& slot, const Projection& p) {
    if (!st.maps.features.labels) return;
    int n = std::min(slot.label_count, kMapLabels);
    for (int j = 1; j <= n; ++j) {
        const MapLabel& lab = slot.labels[j];
        ScreenPoint pt = project(p, lab.lat, lab.lon);
        if (p.three_d && pt.y < 238 * p.f) continue;
        if (lab.max_range >= p.range) draw_text_at_map_point(st, pf, pt.x, pt.y, rtrim(lab.name), 0);
    }
}

}  // namespace qeva
