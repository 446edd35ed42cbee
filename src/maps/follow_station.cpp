/*
 * Moves the view centre when the followed station drifts too far from it, writing the new centre
 * straight into the map state; drawing is left to the caller.
 */
#include "maps/follow_station.h"

#include <cmath>

#include "core/station.h"

namespace qeva {

bool follow_tracked_station(Station& st, bool force, float lat, float lon) {
    const StationTables& t = st.tables;
    if (!force && !(t.tracked >= 0 && t.tracked == t.current)) return false;
    MapState& m = st.maps;
    const double range = m.range;
    const double d = 0.7 * range / 75.0;
    double c = std::cos(m.centre_lat * M_PI / 180.0);
    if (std::fabs(c) < 1e-6) c = 1e-6;
    const double e = range / (75.0 * c);
    double dlon = m.centre_lon - lon;
    double dlat = m.centre_lat - lat;
    bool moved = false;
    // Longitude is tested first: with range 75 on the equator the limit is 1 degree, so a station
    // 1.2 degrees off puts the centre 0.8 degrees beyond it.
    if (std::fabs(dlon) > std::fabs(e)) {
        dlat = 0;
        dlon = 0.8 * std::fabs(e) * (dlon > 0 ? 1 : -1);
        moved = true;
    } else if (std::fabs(dlat) > d) {
        dlon = 0;
        dlat = 0.8 * d * (dlat > 0 ? 1 : -1);
        moved = true;
    }
    if (moved) {
        m.centre_lon = static_cast<float>(lon - dlon);
        m.centre_lat = static_cast<float>(lat - dlat);
    }
    return moved;
}

}  // namespace qeva
