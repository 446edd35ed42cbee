// The beacon log: the buffered latest-packet texts written to LOGS\BLddhhmm.LOG (DXddhhmm.LOG
// in DX-cluster mode) when the buffer has rolled over or with a named backup.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// "BL211432.LOG", or "DX211432.LOG" in DX-cluster mode.
std::string beacon_log_name(const Station& st);
// Write beacon log: with the Log setting on or force set the buffer goes to a file and the log
// marker becomes the record before the last. Returns false when a write failed.
bool write_beacon_log(Station& st, Platform& pf, bool force);
// The periodic tasks' flush request.
void flush_beacon_log(Station& st, Platform& pf);

}  // namespace qeva
