/*
 * Unpacks an area object from two reported numbers: the hundreds of each pick shape or colour, and
 * the rest, squared over 1500, gives the second point's offset in degrees.
 */
#include "maps/area_object.h"

#include <cmath>

#include "util/text.h"

namespace qeva {

namespace {

int whole(float v) {
    if (!(v >= 0 && v < 100000)) return 0;
    return static_cast<int>(v);
}

}  // namespace

AreaObject area_object(std::string_view r, float course, float speed, double lat, double lon,
                       double range) {
    AreaObject a;
    const int c = whole(course), s = whole(speed);
    a.shape = c / 100;
    a.colour = s / 100;
    a.dy = c % 100;
    a.dx = s % 100;
    a.lat2 = lat + a.dy * a.dy / 1500.0;
    // A remainder of 30 gives 900 / 1500 = 0.6 degrees; only shape 6 goes east.
    a.lon2 = a.shape == 6 ? lon - a.dx * a.dx / 1500.0 : lon + a.dx * a.dx / 1500.0;
    if (int p = instr(53, r, "{"); p > 0 && range > 0) a.width = val(mid(r, p + 1, 3)) / range * 182;
    return a;
}

}  // namespace qeva
