/*
 * Fills the text tables with blank records of full width, so later column writes land inside
 * existing text.
 */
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
