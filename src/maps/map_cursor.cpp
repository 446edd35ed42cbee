/*
 * Moves the map cursor by exclusive-or and reports its position as text. cursor_update erases at
 * the stored pixel position, projects the new latitude and longitude, draws there, and then shows
 * the read-out or leaves readout_pending set until cursor_readout runs. have_cursor records
 * whether an image is on the screen, so code that clears the screen must reset it.
 */
#include "maps/map_cursor.h"

#include <cmath>

#include "core/station.h"
#include "core/degrees.h"
#include "maps/map_hooks.h"
#include "maps/projection.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

bool inside_cursor_limits(double x, double y, double f) {
    // Leaves room for the image around its centre, 4 pixels to each side and 3 above and below: x
    // = 5 puts its left edge at 1.
    return x > 4 && x < 635 && y > 3 && y < 343 * f;
}

}  // namespace

void ensure_cursor_image(Station& st) {
    Image& img = st.loop.cursor_image;
    if (img.width > 0) return;
    Screen scratch(ScreenMode::Ega350x16);
    scratch.circle(4, 3, 4, 14);
    img = scratch.get(0, 0, 8, 6);
}

void cursor_update(Station& st, Platform& pf) {
    MapState& m = st.maps;
    Screen& sc = pf.screen;
    ensure_cursor_image(st);
    Projection p = make_projection(m, sc);
    if (m.have_cursor && inside_cursor_limits(m.cursor_x, m.cursor_y, p.f))
        sc.put_xor(m.cursor_x - 4, m.cursor_y - 3, st.loop.cursor_image);
    m.have_cursor = false;

    ScreenPoint c = project_flat(p, m.cursor_lat, m.cursor_lon);
    if (inside_cursor_limits(c.x, c.y, p.f)) {
        c = transform_3d(p, c);
        m.cursor_x = pixel(c.x);
        m.cursor_y = pixel(c.y);
        m.have_cursor = true;
        sc.put_xor(m.cursor_x - 4, m.cursor_y - 3, st.loop.cursor_image);
    }
    PositionText t = degrees_to_text(m.cursor_lat, m.cursor_lon);
    m.cursor_text = t.lat + "/" + t.lon;

    // Both are clock readings (seconds since midnight); the gap stays right across midnight.
    const double since_key = seconds_since(pf.clock.now(), pf.keyboard.last_key_time());
    if (since_key > 0.15) {
        cursor_readout(st, pf);
    } else {
        m.readout_pending = true;
    }
}

void cursor_readout(Station& st, Platform& pf) {
    MapState& m = st.maps;
    Screen& sc = pf.screen;
    int fg = st.settings.fg_colour;
    std::string rng = trim(number_text(m.range));
    if (length(rng) < 4) rng = space(4 - length(rng)) + rng;
    // cursor_text holds eight characters of latitude, a slash, then nine of longitude from
    // position 10.
    std::string lat = left(m.cursor_text, 8), lon = mid(m.cursor_text, 10, 9);
    sc.print_at(1, 1, " Rng" + rng + " Miles  ", fg);
    sc.print_at(2, 1, " Lat  " + left(lat, 2) + " " + mid(lat, 3, 6), fg);
    sc.print_at(3, 1, " Lon " + left(lon, 3) + " " + mid(lon, 4, 6), fg);
    sc.box(0, 0, 123, 3 * sc.cell_height(), 12);
    locator_readout(st, pf);
    m.readout_pending = false;
}

}  // namespace qeva
