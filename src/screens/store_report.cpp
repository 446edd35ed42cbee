#include "screens/store_report.h"

#include "core/station.h"
#include "core/station_ops.h"
#include "maps/station_plot.h"
#include "screens/list_screens.h"
#include "sensors/nmea_output.h"
#include "sensors/street_export.h"
#include "storage/track_history.h"
#include "util/text.h"

namespace qeva {

void store(Station& st, Platform& pf, const std::string& record) {
    StationTables& t = st.tables;
    // The store buffer is always a full record: it is read where it stands, only a shorter or
    // longer one is padded into a copy first.
    std::string padded;
    if (length(record) != kStationRecord) padded = pad(record, kStationRecord);
    const std::string& rec = length(record) == kStationRecord ? record : padded;

    const StoreCheck c = check_store(t, st.settings, st.maps, rec);
    if (c.index < 0) return;
    if (st.screen_name == "MAP") plot_erase_station(st, pf, c.index);
    write_store(t, st.mode != 0, c.index, rec);
    if (c.moved) {
        if (track_buffer_full(t)) flush_track_buffer(st, pf);
        append_track(t, t.stations[c.index]);
    }
    if (st.screen_name == "MAP") plot_draw_station(st, pf, c.index);
    // On the map the tracked station's plot follows it; elsewhere the navigation display still
    // gets its position.
    else if (c.index == static_cast<int>(t.tracked)) send_nmea_position(st, pf, c.index);
    if (st.screen_name == "POSITS") positions_list_line(st, pf, c.index);
    if (st.settings.klynas != 0) street_list_output(st, pf);
}

}  // namespace qeva
