/*
 * Builds the locator of the map cursor and writes it into the own records, slot 0 of the heard and
 * station tables. Longitude counts positive west, so it is first turned into degrees east of 180
 * W.
 */
#include "decode/grid_report.h"

#include <algorithm>
#include <cmath>

#include "core/station.h"
#include "util/text.h"

namespace qeva {

std::string cursor_locator(double lat, double lon) {
    // Positions at the very edge (the poles, 180 degrees) stay in the last field.
    const double e = std::clamp(180.0 - lon, 0.0, 359.99999);
    const double p = std::clamp(lat, -89.99999, 89.99999);
    std::string s(6, ' ');
    s[0] = static_cast<char>('A' + static_cast<int>(std::floor(e / 20)));
    s[1] = static_cast<char>('A' + static_cast<int>(std::floor((p + 90) / 10)));
    const double pn = p + 90;  // the digits and letters count within the field from its south
    s[2] = static_cast<char>('0' + static_cast<int>(std::floor((e - 20 * std::floor(e / 20)) / 2)));
    s[3] = static_cast<char>('0' + static_cast<int>(std::floor(pn - 10 * std::floor(pn / 10))));
    s[4] = static_cast<char>('a' + static_cast<int>(std::floor(12 * (e - 2 * std::floor(e / 2)))));
    s[5] = static_cast<char>('a' + static_cast<int>(std::floor(24 * (pn - std::floor(pn)))));
    return s;
}

void set_own_grid_report(Station& st, Platform&) {
    auto& t = st.tables;
    // Padding first makes sure the columns overwritten below exist.
    t.heard[0] = pad(t.heard[0], kHeardRecord);
    t.stations[0] = pad(t.stations[0], kStationRecord);
    if (st.settings.grid_square) {
        const std::string stamp =
            "@" + cursor_locator(st.maps.cursor_lat, st.maps.cursor_lon) + "]";
        set_mid(t.heard[0], 18, stamp);
        set_mid(t.stations[0], 18, stamp);
        set_mid(t.stations[0], 45, mid(t.heard[0], 26));
    } else {
        set_mid(t.heard[0], 18, t.own_stamp);
        set_mid(t.stations[0], 18, t.own_stamp);
    }
}

}  // namespace qeva
