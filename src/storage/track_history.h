// The track history: the track buffer written to HSTS\TKddhhmm.HST when it fills or with a
// named backup, then restarted from the present positions.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// "TK211432.HST" from the receipt-time text.
std::string track_history_name(const std::string& receipt_time);
// Write track history: with the Log setting on or force set the buffer goes to a file; the
// buffer then restarts from the station table, unless the file could not be written (then it
// keeps its points and takes no more than it holds). Returns false when a write failed.
bool write_track_history(Station& st, Platform& pf, bool force);
// Writes the full track buffer out and restarts it; a buffer whose file could not be written
// stays full (the store then drops the new point).
void flush_track_buffer(Station& st, Platform& pf);

}  // namespace qeva
