// Placeholder bodies until the map plotting, list screens, street export and track history
// take these calls over.
#include "core/store_hooks.h"

#include "core/station.h"
#include "maps/station_plot.h"
#include "platform/platform.h"
#include "sensors/street_export.h"

namespace qeva {

void plot_erase_station(Station& st, Platform& pf, int i) { plot_old_position(st, pf, i); }
void plot_draw_station(Station& st, Platform& pf, int i) { plot_new_position(st, pf, i); }
void positions_list_line(Station&, Platform&, int) {}
void street_list_output(Station& st, Platform& pf) {
    export_streets(st, pf);
    st.sensors.last_fix = pf.clock.now();
}

// Until the track history files exist the buffer simply starts again empty.
void flush_track_buffer(Station& st, Platform&) {
    st.tables.track_count = 0;
}

}  // namespace qeva
