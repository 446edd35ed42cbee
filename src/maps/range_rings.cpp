/*
 * Draws two rings about the screen centre and, at ranges below 512, a bearing and distance readout
 * with a dashed line to the cursor.
 */
#include "maps/range_rings.h"

#include <cmath>

#include "core/station.h"
#include "maps/projection.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

BearingDistance bearing_distance(double lat0, double lon0, double lat, double lon) {
    BearingDistance r;
    // A degree of longitude shrinks with latitude, so it is scaled by the cosine at the centre
    // before the two differences are combined.
    double dl = (lon - lon0) * std::cos(lat0 / 57.296);
    double dp = lat - lat0;
    r.miles = static_cast<long>(std::floor(73 * std::sqrt(dl * dl + dp * dp)));
    // Due north or south is settled apart, as the slope below divides by dl; coincident points
    // give 0.
    if (dl == 0) {
        r.bearing = dp >= 0 ? 0 : 180;
    } else {
        // Positive dl is west: dl = dp = 1 gives 45 + 270 = 315, northwest.
        r.bearing = static_cast<int>(std::floor(57.3 * std::atan(dp / dl))) + (dl > 0 ? 270 : 90);
    }
    return r;
}

void draw_range_rings(Station& st, Platform& pf) {
    MapState& m = st.maps;
    Screen& sc = pf.screen;
    Projection p = make_projection(m, sc);
    int yc = pixel(p.y_centre);
    sc.circle(320, yc, pixel(p.s * m.range / 51), 7);
    sc.circle(320, yc, pixel(p.s * m.range / 102), 7);
    if (m.range >= 512) return;
    BearingDistance bd = bearing_distance(m.centre_lat, m.centre_lon, m.cursor_lat, m.cursor_lon);
    int h = sc.cell_height();
    sc.print_at(4, 1, " B/R " + zero_pad(bd.bearing, 3) + number_text(static_cast<double>(bd.miles)) + "mi",
                st.settings.fg_colour);
    sc.box(0, 0, 123, 4 * h, 9);
    ScreenPoint c = project(p, m.cursor_lat, m.cursor_lon);
    sc.line(320, yc, pixel(c.x), pixel(c.y), 7, 0x00FF);
}

}  // namespace qeva
