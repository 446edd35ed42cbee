/*
 * Builds the paths of map files and prepares the start map: the configured view first, then the
 * map list, then a slot holding the map for that view.
 */
#include "maps/map_files.h"

#include <cmath>

#include "core/station.h"
#include "maps/map_list.h"
#include "maps/map_select.h"
#include "maps/map_slots.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

std::string map_path(const std::string& list_name) {
    std::string name = rtrim(list_name);
    if (at(name, 2) == ':' || at(name, 1) == '\\' || left(name, 2) == "..") return name;
    return "MAPS\\" + name;
}

void load_start_map(Station& st, Platform& pf) {
    MapState& m = st.maps;
    if (left(st.settings.map_list, 7) != "MAPLIST") st.settings.map_list = "MAPLIST.USA";
    m.centre_lat = st.settings.view_lat;
    m.centre_lon = st.settings.view_lon;
    m.range = st.settings.view_range;
    m.end_view = {m.centre_lat, m.centre_lon, m.range};
    bool first_time = m.centre_lat == 0 && m.centre_lon == 0;
    read_map_list(st, pf, first_time);
    // Worked out after the list is read, from the centre as it then stands; 57.296 is degrees per
    // radian, so latitude 60 gives 0.5.
    m.cos_lat = static_cast<float>(std::cos(m.centre_lat / 57.296));
    // With a map locked the pass is skipped.
    if (m.map_lock == -1) hierarchy_pass(m);
    find_or_load_map(st, pf);
}

}  // namespace qeva
