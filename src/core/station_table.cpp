#include "core/station_table.h"

namespace qeva {

StationTables::StationTables() {
    stations.fill(std::string(kStationRecord, ' '));
    heard.fill(std::string(kHeardRecord, ' '));
    paths.fill(std::string(kPathText, ' '));
    track.fill(std::string(kStationRecord, ' '));
    beacon_log.fill(std::string(kBeaconLogRecord, ' '));
}

}  // namespace qeva

// Placeholder bodies: replaced by the table operations.
#include "core/station.h"
#include "core/station_ops.h"
#include "platform/platform.h"

namespace qeva {
int find_station(Station&, std::string_view) { return -1; }
int find_heard(Station&, std::string_view) { return -1; }
int add_station(Station&, std::string_view) { return -1; }
int add_heard(Station&, std::string_view, bool) { return -1; }
bool delete_station(Station&, Platform&, int, bool) { return false; }
void store(Station&, Platform&, const std::string&) {}
void count_packet(Station&, int) {}
void rebuild_time_texts(Station&, Platform&) {}
void advance_hour_slots(Station&) {}
}  // namespace qeva
