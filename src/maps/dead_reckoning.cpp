#include "maps/dead_reckoning.h"

#include <algorithm>
#include <cmath>

namespace qeva {

DegreeOffset course_distance_offset(double bearing, double distance, double centre_lat) {
    const double a = (90 - bearing) / 57.2958;
    // Near a pole the east-west degrees grow without bound; keep them finite.
    const double c = std::max(std::cos(centre_lat / 57.2958), 1e-6);
    DegreeOffset o;
    o.north = std::sin(a) * distance / 60;
    o.west = -std::cos(a) * distance / (60 * c);
    return o;
}

}  // namespace qeva
