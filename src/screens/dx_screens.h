// The DX-cluster screens: the call areas of the prefix file on the map, the spot band filter,
// the heading of the ALL list of spots and the cluster's mail list.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Alt-A: in the DX-cluster mode every prefix of the prefix file at its map position.
void show_dx_station_list(Station& st, Platform& pf);
// Alt-F: choose the band filter (the ALL list follows).
void select_dx_spot_filter(Station& st, Platform& pf);
// The ALL list's heading in the DX-cluster mode (rows 2, 4 and 5).
void dx_header(Station& st, Platform& pf);
// The D screen in the DX-cluster mode: the mail-list lines kept in the path texts.
void show_dx_mail_list(Station& st, Platform& pf);

}  // namespace qeva
