// The beacon log: buffered received beacons, flushed to the LOGS folder.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Writes the buffered beacon-log lines out and empties the buffer.
void flush_beacon_log(Station& st, Platform& pf);

}  // namespace qeva
