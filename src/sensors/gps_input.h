// NMEA input from a GPS or LORAN receiver on the sensor port: the GPS poll, the pending
// own-position report and its stores.
#pragma once
#include <string>
#include <string_view>

#include "tnc/tnc_ports.h"

namespace qeva {

struct Station;
struct Platform;

// Stores a pending GPS report that has waited more than 2.3 seconds.
void flush_pending_report(Station& st, Platform& pf);
// Reads a burst of sentences once per refresh period; returns at once otherwise.
void gps_poll(Station& st, Platform& pf);
// Forgets that the current fix cycle took a position.
void clear_fix_taken(Station& st);
// GPS input enabled: a GPS is configured (sensor port or TNC port) and HSP or SPM has not been
// chosen since the start.
bool gps_input_enabled(const Station& st);
// Stores a report for the station it was made for: entry `index`, or, when the table has moved
// since, the entry with the report's call key. Nothing when that station is gone.
void store_report_for(Station& st, Platform& pf, int index, const std::string& report);
// One line from the sensor port: the bytes up to a CR or LF, without it. False when no whole
// line is waiting (the part read so far is kept for the next call).
bool read_sensor_line(Station& st, std::string& line);
// Writes to the sensor port (as text lines unless told otherwise, see SendAs); a GPS shared
// through gpsd takes no writes, which the status field says once.
void gps_sensor_send(Station& st, Platform& pf, std::string_view bytes, SendAs as = SendAs::Text);
// Bytes waiting on the sensor port, counting those read but not yet used.
int sensor_bytes_waiting(Station& st);

}  // namespace qeva
