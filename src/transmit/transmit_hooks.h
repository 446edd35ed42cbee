// What the transmit commands ask of the screens above them. Defined by the screens that own
// them. Redraws called upward until the screens refresh from marks; listed in scripts/check-hooks.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Redraws a heard entry's line where the latest-packets screen shows it
// (screens/latest_list.cpp).
void show_heard_activity(Station& st, Platform& pf, int heard_index);
// Draws station-table entry i on the map page as it goes out (maps/station_plot.cpp).
void plot_draw_station(Station& st, Platform& pf, int i);

}  // namespace qeva
