/*
 * Shows the entries of the map list on the current view. draw_map_borders first settles the
 * threshold, which stays in the map state, then runs over the list once, or twice in the hierarchy
 * display. Crosses are drawn even with the borders switched off; boxes, names and the help text
 * are not.
 */
#include "maps/map_borders.h"

#include <cmath>

#include "core/station.h"
#include "maps/map_labels.h"
#include "maps/projection.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

int border_colour(float r) {
    if (r > 256) return 13;
    if (r > 128) return 11;
    if (r > 64) return 12;
    if (r > 32) return 14;
    if (r > 16) return 10;
    if (r > 8) return 9;
    return 15;
}

namespace {

void run_entries(Station& st, Platform& pf, const Projection& p, bool fill) {
    MapState& m = st.maps;
    Screen& sc = pf.screen;
    double R = p.range;
    bool shown = m.borders_display != BordersDisplay::Off;
    double t = m.threshold;
    for (int i = 1; i <= m.list.last_entry; ++i) {
        const MapListEntry& e = m.list.entries[i];
        double ri = e.range;
        ScreenPoint flat = project_flat(p, e.lat, e.lon);
        // Strictly between half and twice the view's range: at range 64, maps of 32 and 128 get no
        // cross.
        if (R / 2 < ri && ri < 2 * R) {
            ScreenPoint c = transform_3d(p, flat);
            int x = pixel(c.x), y = pixel(c.y), col = ri >= R ? 14 : 15;
            sc.line(x - 3, y, x + 3, y, col);
            sc.line(x, y - 3, x, y + 3, col);
        }
        if (!shown || ri <= t) continue;
        double hh = ri * p.s * p.f / 60;
        double hw = hh / (400 * p.f) * 640 * std::cos(p.lat0 / 57.296);
        int x1 = pixel(flat.x - hw), y1 = pixel(flat.y - hh);
        int x2 = pixel(flat.x + hw), y2 = pixel(flat.y + hh);
        int col = border_colour(e.range);
        if (ri >= 4096 || !fill) {
            // With threshold 8, a map of range 12 gets its own colour and one of 32 an outline in
            // colour 0; exactly 16 gets neither.
            if (ri < 2 * t) sc.box(x1, y1, x2, y2, col);
            if (ri > 2 * t) sc.box(x1, y1, x2, y2, 0);
        } else {
            sc.fill_box(x1, y1, x2, y2, col);
        }
        if (ri > R / 4) draw_text_at_map_point(st, pf, flat.x + hw, flat.y + hh, rtrim(e.name), 1);
    }
}

}  // namespace

void draw_map_borders(Station& st, Platform& pf, const Projection& p) {
    MapState& m = st.maps;
    Screen& sc = pf.screen;
    bool shown = m.borders_display != BordersDisplay::Off;
    if (shown) {
        // The floor comes first, so on views below range 0.5 the half range still wins.
        if (m.threshold < 0.25f) m.threshold = 0.25f;
        if (p.range / 2 < m.threshold) m.threshold = static_cast<float>(p.range / 2);
    }
    // The filled boxes go first, because the second pass has to lay its outlines over them.
    if (m.borders_display == BordersDisplay::Hierarchy) run_entries(st, pf, p, true);
    run_entries(st, pf, p, false);
    if (!shown) return;
    int rows = sc.text_rows();
    int fg = st.settings.fg_colour;
    sc.print_at(rows - 1, 1,
                " Showing BORDERS of all MAPS in  MAPLIST." + mid(st.settings.map_list, 9) +
                    "  file with ranges of about" + number_text(m.threshold) + "mi.",
                fg);
    sc.print_at(rows, 1,
                " Use SPACE BAR to cancel.  Use F3 to see smaller maps and F4 to see larger maps.",
                fg);
    sc.box(0, sc.row_top(rows - 1), 639, sc.height() - 1, 14);
}

}  // namespace qeva
