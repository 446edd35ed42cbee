// The NMEA log file of the sentences read from the GPS: "logs\NMEAhhmm.dd", one line per
// logged sentence, the 10-character call key followed by the received line.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Opens the log (MODES "!"): a new file named from the receipt-time text.
void open_nmea_log(Station& st, Platform& pf);
// Appends one sentence when the log is open.
void log_nmea_line(Station& st, Platform& pf, const std::string& call_key, const std::string& line);
// Closes the log (a backup save does).
void close_nmea_log(Station& st, Platform& pf);

}  // namespace qeva
