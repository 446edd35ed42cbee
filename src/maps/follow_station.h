// Following a tracked station with the view: when the station leaves the middle of the window
// the centre moves so that it lies 0.8 half-windows from the new centre on the side it came
// from, and centred in the other axis.
#pragma once

namespace qeva {

struct Station;

// Follow tracked station: only with force set, or when the tracked station is the current
// one. Returns true when the view centre moved (the caller redraws the map).
bool follow_tracked_station(Station& st, bool force, float lat, float lon);

}  // namespace qeva
