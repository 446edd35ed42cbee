// GPS and navigation data that arrive on the TNC port (HSP and SPM modes), the DGPS relay, and
// the GPS reports the receive loop stores after each TNC line.
#pragma once
#include <string>

#include "sensors/gps_input.h"

namespace qeva {

struct Station;
struct Platform;

// The sentence rules for one received line; true when the line was taken and goes no further.
// An ARNAV line's waypoint goes to second_line, a line to handle after this one.
bool tnc_port_sentence(Station& st, Platform& pf, const std::string& line, std::string& second_line);
// Before each line: forget a report displaced earlier.
void clear_displaced_report(Station& st);
// After each line: store a displaced report (index above -1), then its index is -1.
void store_displaced_report(Station& st, Platform& pf, StoreReport store);
// After each line when the NMEA update request is raised: store the merged pending report,
// clearing its index, the fix-taken flag and the pending time.
void store_merged_gps_report(Station& st, Platform& pf, StoreReport store);

}  // namespace qeva
