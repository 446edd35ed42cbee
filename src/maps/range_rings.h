// Range rings around the map centre, with the bearing and distance from the centre to the
// cursor for the smaller ranges.
#pragma once

namespace qeva {

struct Station;
struct Platform;

struct BearingDistance {
    int bearing = 0;   // degrees, 0 north
    long miles = 0;
};
// From the centre (lat0, lon0) to the cursor (lat, lon); longitudes west positive.
BearingDistance bearing_distance(double lat0, double lon0, double lat, double lon);

void draw_range_rings(Station& st, Platform& pf);

}  // namespace qeva
