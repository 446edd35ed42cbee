/*
 * Decides whether a symbol passes the active filter, and shows that filter in a box on the top
 * row.
 */
#include "maps/symbol_filter.h"

#include "core/station.h"
#include "maps/map_hooks.h"
#include "maps/symbol_draw.h"
#include "platform/platform.h"

#include <string>

#include "util/text.h"

namespace qeva {

bool symbol_filter_match(std::string_view filter, char symbol) {
    // A zero character is given position 0, which matches neither group.
    const int p = symbol ? instr(kFilterSymbols, std::string(1, symbol)) : 0;
    // Positions 1 to 27 of the list are the mobile symbols and the rest weather, so the list's
    // order matters.
    if (filter == "DoM") return p >= 1 && p <= 27;
    if (filter == "DoW") return p >= 28;
    // "DoL" fails here; the plotting code tests it by colour.
    return length(filter) == 1 && filter[0] == symbol;
}

void symbol_filter_notice(Station& st, Platform& pf) {
    const PlotState& plot = st.plot;
    if (!plot.filter_active) return;
    Screen& sc = pf.screen;
    const int fg = st.settings.fg_colour;
    const std::string& f = plot.symbol_filter;
    if (f == "DoL") sc.print_at(1, 18, "ONLY LATEST  (within 2 hrs)", fg);
    else if (f == "DoM") sc.print_at(1, 18, "    ONLY Mobile Symbols    ", fg);
    else if (f == "DoW") sc.print_at(1, 18, "    ONLY WEATHER Symbols   ", fg);
    else {
        sc.print_at(1, 18, "Displaying Just     Symbols", fg);
        // The symbol is centred in the five-space gap, pixels 256 to 296 with 8-pixel columns.
        if (length(f) == 1) draw_symbol(st, pf, f[0], 0, 0, 276, 8, 15, 0);
    }
    sc.box(132, 0, 356, sc.cell_height(), 14);
}
// The filter text stays; only the flag is dropped.
void clear_symbol_filter(Station& st) { st.plot.filter_active = false; }

}  // namespace qeva
