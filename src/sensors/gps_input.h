// NMEA input from a GPS or LORAN receiver and the pending own-position report.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Stores a pending GPS report that has waited more than 2.3 seconds.
void flush_pending_report(Station& st, Platform& pf);
// Reads a burst of sentences once per refresh period; returns at once otherwise.
void gps_poll(Station& st, Platform& pf);
// Forgets that the current fix cycle took a position.
void clear_fix_taken(Station& st);

}  // namespace qeva
