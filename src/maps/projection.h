// Degrees to screen pixels for the view: pixels per degree, horizontal stretch, vertical factor,
// and the 3-D tilt of the map plane.
#pragma once

namespace qeva {

struct MapState;
struct MapSlot;
class Screen;

struct ScreenPoint {
    double x = 0, y = 0;
};

struct Projection {
    double lat0 = 0, lon0 = 0, range = 1;
    double s = 10000;      // pixels per degree of latitude before f
    double kx = 1.3714286; // horizontal stretch at the centre latitude
    double f = 1;          // vertical factor: 1 on 350 lines, 4/7 on 200
    double y_centre = 175;
    bool three_d = false;
};

// The vertical factor and y centre of the screen's geometry.
double vertical_factor(const Screen& screen);
double y_centre(const Screen& screen);

Projection make_projection(const MapState& m, const Screen& screen);
// Degrees to pixels without the 3-D transform.
ScreenPoint project_flat(const Projection& p, double lat, double lon);
// Degrees to pixels, then the 3-D transform when it is on.
ScreenPoint project(const Projection& p, double lat, double lon);
ScreenPoint transform_3d(const Projection& p, ScreenPoint pt);

// Point scales and corner offset of a slot: x = X * sx + x0, y = Y * sy + y0.
struct SlotScale {
    double sx = 0, sy = 0, x0 = 0, y0 = 0;
};
SlotScale slot_scale(const Projection& p, const MapSlot& slot);

// A pixel coordinate rounded to the nearest whole number (halves away from zero, as lround),
// kept within the int range. Inline: every point drawn goes through it.
inline int pixel(double v) {
    if (!(v == v)) return -100000;  // NaN: far off the screen
    v = v < -1.0e8 ? -1.0e8 : v > 1.0e8 ? 1.0e8 : v;
    // The whole part and the remainder are both exact at this size.
    long long whole = static_cast<long long>(v);
    const double rest = v - static_cast<double>(whole);
    if (rest >= 0.5) ++whole;
    else if (rest <= -0.5) --whole;
    return static_cast<int>(whole);
}

}  // namespace qeva
