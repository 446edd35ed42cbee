// The DX-cluster screens: the DX station list and the spot filter.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Alt-A.
void show_dx_station_list(Station& st, Platform& pf);
// Alt-F: choose the band filter (the ALL list follows).
void select_dx_spot_filter(Station& st, Platform& pf);

}  // namespace qeva
