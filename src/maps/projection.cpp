/*
 * Maps latitude and longitude to screen pixels for the current view. A projection is built once
 * from the view and the screen height, and points then pass through the flat step and, when
 * switched on, the perspective step. Map files use a per-slot scale that gives the same flat
 * coordinates without projecting each point.
 */
#include "maps/projection.h"

#include <algorithm>
#include <cmath>

#include "core/map_state.h"
#include "platform/screen.h"

namespace qeva {

double vertical_factor(const Screen& screen) { return screen.height() < 350 ? 0.571429 : 1.0; }
double y_centre(const Screen& screen) { return screen.height() < 350 ? 100.0 : 175.0; }

Projection make_projection(const MapState& m, const Screen& screen) {
    Projection p;
    p.lat0 = m.centre_lat;
    p.lon0 = m.centre_lon;
    p.range = m.range > 0 ? m.range : kMinRange;
    // Vertical pixels per degree before the height factor: a range of 1000 gives 10.
    p.s = 10000.0 / p.range;
    p.kx = 1.3714286 * std::cos(m.centre_lat / 57.296);
    p.f = vertical_factor(screen);
    p.y_centre = y_centre(screen);
    p.three_d = m.three_d;
    return p;
}

ScreenPoint project_flat(const Projection& p, double lat, double lon) {
    return {(p.lon0 - lon) * p.s * p.kx + 320, (p.lat0 - lat) * p.s * p.f + p.y_centre};
}

ScreenPoint transform_3d(const Projection& p, ScreenPoint pt) {
    if (!p.three_d) return pt;
    // The horizon line sits at the y centre on both geometries, so that the bottom edge keeps
    // its full width on 200 lines as it does on 350.
    double y = std::min(pt.y, 360.0);
    double k2 = 700 * p.f;
    double k1 = p.f * k2 * 350 / 4;
    double y1 = k1 / (k2 - y) + p.y_centre;
    // On 350 lines y = 350 stays at 350 with x unchanged, while towards the horizon at 175 every x
    // closes in on 320.
    double x1 = 640 - y1 * (320 / p.y_centre) + (y1 - p.y_centre) * pt.x / p.y_centre;
    return {x1, y1};
}

ScreenPoint project(const Projection& p, double lat, double lon) {
    return transform_3d(p, project_flat(p, lat, lon));
}

SlotScale slot_scale(const Projection& p, const MapSlot& slot) {
    SlotScale k;
    double c = slot.ppd != 0 ? slot.ppd : 600;
    k.sy = p.s / c;
    k.sx = k.sy * p.kx;
    ScreenPoint corner = project_flat(p, slot.top_lat, slot.west_lon);
    k.x0 = corner.x;
    k.y0 = corner.y;
    return k;
}

}  // namespace qeva
