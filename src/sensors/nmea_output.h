// NMEA output to a navigation display on the sensor port, and the map following the tracked
// station.
//   $GPGGA,123519,3859.12,N,07643.21,W,1,,,000120,F,,,,
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Send NMEA position: GGA and (with a course/speed) VTG of entry i, when the NMEA output device
// is set. Nothing for an index outside the table.
void send_nmea_position(Station& st, Platform& pf, int i);
// Follow tracked station: with force, or when the current station is the tracked one, moves
// the view centre ahead of a station near the edge of the view (true when it moved: the caller
// redraws the map), then sends the current station's position.
bool follow_tracked_station(Station& st, Platform& pf, bool force, double lat, double lon);

}  // namespace qeva
