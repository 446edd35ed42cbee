// The NMEA log file of the sentences read from the GPS.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Opens the log (MODES "!").
void open_nmea_log(Station& st, Platform& pf);
// Closes the log (a backup save does).
void close_nmea_log(Station& st, Platform& pf);

}  // namespace qeva
