// The NMEA sentence decoder, for sentences from the GPS and sentences sent over the air:
// GGA, GLL, VTG, RMC and the altitude sentences PGRMZ and GLB, of any talker.
// Example sentence: $GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// The sentence starts at column offset + 1 of line (its "$"); call_key names the station.
// report_line (80 characters) is replaced only when a report is produced. A sentence whose
// "*hh" checksum does not match changes nothing.
void decode_nmea_sentence(Station& st, Platform& pf, const std::string& line, int offset,
                          const std::string& call_key, std::string& report_line);

}  // namespace qeva
