#include "maps/map_select.h"

#include <cmath>

#include "core/station.h"
#include "maps/map_draw.h"
#include "maps/map_slots.h"
#include "platform/platform.h"

namespace qeva {

bool entry_covers(const MapListEntry& e, double lat, double lon, double range, double c) {
    // Single precision as the list's numbers are, so that a view exactly range(i) - R away
    // sums to range(i) and is not covered.
    float dx = static_cast<float>(std::fabs(static_cast<float>(lon) - e.lon) * 60.0f * static_cast<float>(c));
    float dy = static_cast<float>(std::fabs(static_cast<float>(lat) - e.lat) * 60.0f);
    float r = static_cast<float>(range);
    return dx + r < e.range && dy + r < e.range;
}

void hierarchy_pass(MapState& m) {
    double c = std::cos(m.centre_lat / 57.296);
    m.selected = 1;
    for (int i = 1; i <= m.list.last_entry; ++i) {
        if (entry_covers(m.list.entries[i], m.centre_lat, m.centre_lon, m.range, c)) {
            m.alternate = m.selected;
            m.selected = i;
        }
    }
}

void select_map_for_view(Station& st, Platform& pf) {
    MapState& m = st.maps;
    st.screen_name = "MAP";
    m.cos_lat = static_cast<float>(std::cos(m.centre_lat / 57.296));
    if (m.map_lock == -1) hierarchy_pass(m);
    find_or_load_map(st, pf);
    draw_map(st, pf);
    m.map_valid = true;
}

}  // namespace qeva
