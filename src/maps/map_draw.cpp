/*
 * Draws one map page in layers from the current slot and view. draw_map settles the slot and range
 * first, since the projection and the later steps depend on them, and clears the page unless the
 * draw mode asks for drawing on top. Labels, vectors, frame texts, borders, cursor, stations and
 * plots follow. The draw mode and the load notice serve one draw and are then reset.
 */
#include "maps/map_draw.h"

#include <cmath>

#include "core/station.h"
#include "maps/map_borders.h"
#include "maps/map_cursor.h"
#include "maps/map_hooks.h"
#include "maps/map_labels.h"
#include "maps/map_select.h"
#include "maps/map_vectors.h"
#include "maps/projection.h"
#include "maps/qth_hint.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

float limit_range(float r, float ppd) {
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(r > 0)) r = kMinRange;
    if (r > kMaxRange) r = kMaxRange;
    // Ranges under 0.125 need a map of at least 2400 points per degree: 0.05 on a map of 600
    // becomes 0.125.
    if (r < 0.125f && ppd < 2400) r = 0.125f;
    if (r < kMinRange) r = kMinRange;
    return r;
}

std::string scale_bar_text(float range) {
    return "|<--" + left(number_text(range), 5) + " Statute Mi -->";
}

std::string features_off_letters(const FeatureSwitches& fs) {
    std::string s;
    if (!fs.all) s += "A ";
    if (!fs.borders) s += "B ";
    if (!fs.calls) s += "C ";
    if (!fs.headings) s += "H ";
    if (!fs.labels) s += "L ";
    if (!fs.roads) s += "R ";
    if (!fs.water) s += "W ";
    return s;
}

std::string thousands_text(long v) {
    std::string digits = std::to_string(v < 0 ? -v : v), out;
    int n = length(digits);
    for (int i = 0; i < n; ++i) {
        // A comma goes in where a multiple of three digits is left: in 12345 that is at i = 2,
        // giving 12,345, which is then padded to seven characters.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    if (v < 0) out = "-" + out;
    return length(out) < 7 ? space(7 - length(out)) + out : out;
}

void redraw_map(Station& st, Platform& pf) { select_map_for_view(st, pf); }

namespace {

void altitude_scale(Station& st, Platform& pf) {
    Screen& sc = pf.screen;
    int fg = st.settings.fg_colour;
    double h = sc.cell_height();
    sc.print_at(21, 74, "   000", fg);
    sc.fill_box(584, 14, 640, 340, 8);
    sc.print_at(3, 74, "ALT(ft)", fg);
    for (int i = 0; i <= 4; ++i) {
        double alt = i * static_cast<double>(st.maps.range) * 1000;
        // Seven characters hold no more than 999,999, so at range 256 the top mark of 1,024,000 is
        // left out.
        if (alt >= 999999) continue;
        // The marks climb from pixel 294 in steps of 56; with cells 14 pixels high they fall on
        // rows 21, 17, 13, 9 and 5.
        int row = static_cast<int>(std::lround(294 / h - 56 * i / h));
        sc.print_at(row, 74, thousands_text(static_cast<long>(alt)), fg);
    }
}

}  // namespace

void draw_map(Station& st, Platform& pf) {
    MapState& m = st.maps;
    Screen& sc = pf.screen;
    int fg = st.settings.fg_colour;

    // A lock overrides the slot chosen for the view. This comes before limit_range, which needs
    // the points per degree of the final slot.
    if (m.map_lock >= 0 && m.map_lock < kMapSlots) m.current_slot = m.map_lock;
    if (m.current_slot < 0 || m.current_slot >= kMapSlots) m.current_slot = 0;
    m.range = limit_range(m.range, m.slots[m.current_slot].ppd);

    if (m.draw_mode == DrawMode::Normal) {
        if (st.loop.second_page == 1) {
            // Page 1 is cleared while the displayed page stays up, and is shown only afterwards.
            // have_cursor goes false because the image is gone, and erasing it by exclusive-or
            // would draw it instead.
            sc.set_pages(1, sc.display_page());
            sc.clear();
            m.have_cursor = false;
            sc.set_pages(1, 1);
        } else {
            sc.clear();
            m.have_cursor = false;
        }
    }

    m.drawn_slot = m.current_slot;
    MapSlot& slot = m.slots[m.current_slot];
    Projection p = make_projection(m, sc);
    double h = sc.cell_height();
    int rows = sc.text_rows();

    sc.print_at(1, 54, "  Drawing  " + slot.file_name, fg);
    draw_map_labels(st, pf, slot, p);
    bool completed = true;
    double ppd = slot.ppd != 0 ? slot.ppd : 600;
    // At 600 points per degree the vectors appear from a range of 320 / 600 = 0.53 up. When they
    // are skipped, completed stays true and the stations are still plotted.
    if (m.features.all && m.range >= 320 / ppd && m.draw_mode != DrawMode::PlotOnly)
        completed = draw_map_vectors(st, pf, slot, p);
    m.draw_mode = DrawMode::Normal;
    slot.use_count += 1;

    sc.print_at(rows, 16, scale_bar_text(m.range), fg);
    sc.print_at(rows, 40, "|", fg);
    sc.box(120, pixel(348 * p.f), 320, pixel(349 * p.f), 14);

    std::string off = features_off_letters(m.features);
    if (!off.empty()) {
        sc.print_at(1, 18, " Features OFF = " + off, fg);
        sc.box(136, 0, 384, pixel(h - 1), 14);
    }

    draw_map_borders(st, pf, p);

    long track_percent = static_cast<long>(std::floor(st.tables.track_count / 2));
    sc.print_at(rows, 54, "Track Memory is" + number_text(static_cast<double>(track_percent)) +
                              "% full.", fg);
    sc.box(416, sc.row_top(rows), 639, sc.row_bottom(rows), 4);

    if (m.map_lock >= 0) sc.box(1, 1, 639, sc.row_top(rows), 15);
    if (!m.load_notice.empty()) {
        sc.print_at(rows - 1, 1, m.load_notice, fg);
        sc.box(0, sc.row_top(rows - 1), 639, sc.row_bottom(rows - 1), 12);
        m.load_notice.clear();
    }

    // Each draw returns the cursor to the centre, so repeated zooms hold the same centre until the
    // cursor is moved.
    m.cursor_lat = m.centre_lat;
    m.cursor_lon = m.centre_lon;
    cursor_update(st, pf);

    if (m.df_plot != 0 || m.coverage_plot) draw_requested_plot(st, pf);
    if (completed) plot_all_stations(st, pf);
    if (st.tables.hooked >= 0) hook_at_cursor(st, pf);
    if (m.own_position_not_set) draw_qth_hint(st, pf);
    symbol_filter_notice(st, pf);
    float gate = st.settings.range_limit;
    // A limit equal to the range gives a radius of 196 pixels, and half the range gives 98.
    double gate_radius = 196 * gate / m.range;
    if (gate < 8192 && gate_radius < 4000)  // a larger circle lies wholly off the screen
        sc.circle(320, pixel(p.y_centre), pixel(gate_radius), 15);
    if (m.three_d) altitude_scale(st, pf);
}

}  // namespace qeva
