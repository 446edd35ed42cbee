/*
 * Draws latitude-longitude lattices over the map and the text that goes with them. The grid-square
 * and CAP plots share one lattice routine, given a spacing and a rule for which lines are solid,
 * and take their screen points from a projection of the current view. The CAP plot also keeps its
 * file's lines in the station state, parses them again on each call and reads the file only while
 * they do not hold the areas.
 */
#include "maps/locator_plot.h"

#include <cmath>

#include "core/bounded_read.h"
#include "core/error_handler.h"
#include "core/station.h"
#include "decode/grid_report.h"
#include "maps/cap_grid.h"
#include "maps/map_labels.h"
#include "maps/national_grid.h"
#include "maps/projection.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

// Lines on every multiple of the spacing, drawn outward from the centre in pairs. A pair stops
// the drawing once both its lines are off the screen, past the poles or half a turn away, so
// that no view draws forever.
void lattice(Station& st, Platform& pf, double dlon, double dlat, int colour,
             double solid_every) {
    Screen& sc = pf.screen;
    const Projection pr = make_projection(st.maps, sc);
    const double f = vertical_factor(sc);
    const int bottom = static_cast<int>(350 * f);
    const double lat0 = st.maps.centre_lat, lon0 = st.maps.centre_lon;
    // Returning 0 leaves the line out. With the CAP values, 38.25 / 0.25 = 153 is solid, while
    // 38.125 / 0.25 = 152.5 is dashed up to range 16 and left out beyond it.
    auto pattern = [&](double v) -> int {
        if (solid_every <= 0) return 0xFFFF;
        const double q = v / solid_every;
        if (std::fabs(q - std::round(q)) < 1e-6) return 0xFFFF;
        return st.maps.range <= 16 ? 0x1111 : 0;
    };
    // Floor keeps the centre between the first two lines for negative longitudes too: with spacing
    // 2, 76.5 gives 76 and 78, and -76.5 gives -78 and -76.
    const double base_lon = std::floor(lon0 / dlon) * dlon;
    for (int k = 0; k * dlon <= 180; ++k) {
        bool any = false;
        for (double lon : {base_lon - k * dlon, base_lon + (k + 1) * dlon}) {
            const double x = project(pr, lat0, lon).x;
            if (x < 0 || x > 639) continue;
            // Set before the pattern is tested, so a line that is left out still counts as on
            // screen and does not end the loop.
            any = true;
            if (const int p = pattern(lon)) sc.line(pixel(x), 0, pixel(x), bottom, colour, static_cast<uint16_t>(p));
        }
        if (!any && k > 0) break;
    }
    const double base_lat = std::floor(lat0 / dlat) * dlat;
    for (int k = 0; base_lat - k * dlat >= -90 || base_lat + (k + 1) * dlat <= 90; ++k) {
        bool any = false;
        for (double lat : {base_lat - k * dlat, base_lat + (k + 1) * dlat}) {
            if (lat < -90 || lat > 90) continue;
            const double y = project(pr, lat, lon0).y;
            if (y < 0 || y > bottom) continue;
            any = true;
            if (const int p = pattern(lat)) sc.line(0, pixel(y), 640, pixel(y), colour, static_cast<uint16_t>(p));
        }
        if (!any && k > 0) break;
    }
}

}  // namespace

void grid_square_plot(Station& st, Platform& pf) {
    const bool fields = st.maps.range >= 600;
    lattice(st, pf, fields ? 20 : 2, fields ? 10 : 1, 1, 0);
    Screen& sc = pf.screen;
    const int h = sc.cell_height();
    sc.print_at(4, 1, " Grid-SQ " + cursor_locator(st.maps.cursor_lat, st.maps.cursor_lon),
                st.settings.fg_colour);
    sc.box(0, 3 * h, 123, 4 * h, 10);
}

void locator_readout(Station& st, Platform& pf) {
    st.loop.activity = "in NGR";
    Screen& sc = pf.screen;
    const int h = sc.cell_height();
    const GridRef g = national_grid_reference(st.maps.cursor_lat, st.maps.cursor_lon);
    if (g.ok) {
        sc.print_at(4, 1, " NGR " + g.text, st.settings.fg_colour);
        sc.box(0, 3 * h, 123, 4 * h, 11);
    } else {
        sc.print_at(4, 1, space(15), 0);
        sc.box(0, 0, 123, 3 * h, 12);
    }
}

void cap_overlay(Station& st, Platform& pf) {
    DxState& dx = st.dx;
    std::vector<CapArea> areas = parse_cap_grid(dx.cap_lines);
    if (!cap_grid_loaded(areas)) {
        try {
            dx.cap_lines = read_bounded_lines(st, pf, "SYSTEM\\CAPGRID.dat", kCapGridLimits);
        } catch (const QevaError& e) {
            // Without lines the areas come out empty, and the loop below skips those. The read is
            // tried again on the next call, but the error is reported only the first time.
            dx.cap_lines.clear();
            if (!dx.cap_missing_reported) handle_error(st, pf, e);
            dx.cap_missing_reported = true;
        }
        areas = parse_cap_grid(dx.cap_lines);
    }
    const float range = st.maps.range;
    if (range <= 64) lattice(st, pf, 0.125, 0.125, 13, 0.25);
    if (st.screen_name != "MAP") return;
    Screen& sc = pf.screen;
    const Projection pr = make_projection(st.maps, sc);
    const double lat = st.maps.cursor_lat, lon = st.maps.cursor_lon;
    const CapArea* under = nullptr;
    for (const CapArea& a : areas) {
        if (a.columns <= 0 || a.rows <= 0) continue;
        // Cells are a quarter degree: ALB, north 36, west 109, with 28 columns and 16 rows,
        // reaches south to 32 and east to 102.
        const double south = a.north - a.rows / 4.0, east = a.west - a.columns / 4.0;
        if (south < lat && lat < a.north && east < lon && lon < a.west) under = &a;
        const ScreenPoint nw = project(pr, a.north, a.west), se = project(pr, south, east);
        sc.box(pixel(nw.x), pixel(nw.y), pixel(se.x), pixel(se.y), 14);
        if (range > 64) draw_text_at_map_point(st, pf, se.x, se.y, left(a.name, 6), 1);
    }
    if (range > 64 || !under) return;
    int number = 0;
    for (int k = 1; k <= under->rows; ++k)
        for (int j = 1; j <= under->columns; ++j) {
            // Counted before the off-screen test, so numbers stay with their cells whatever the
            // view. In ALB, row 2, column 3 is 28 + 3 = 31, written at that cell's south-east
            // corner, 35.5 and 108.25.
            ++number;
            const ScreenPoint p = project(pr, under->north - k / 4.0, under->west - j / 4.0);
            if (p.x < 0 || p.x > 639 || p.y < 0 || p.y > 349) continue;
            const std::string n = trim(number_text(number));
            draw_text_at_map_point(st, pf, p.x, p.y, space(3 - length(n)) + n, 1);
        }
}

}  // namespace qeva
