// Station plotting on the map: one station record as its symbol with course vector, dead
// reckoning, altitude stick and call-sign text; the whole table; the redraw on a new report.
#pragma once
#include <string>

#include "maps/station_colour.h"

namespace qeva {

struct Station;
struct Platform;

// Draws one station record on the draw page. With the erase-vector flag the last course vector
// is drawn over in black and the station in light cyan. `df_level` is handed to the signal
// discs of a DF plot; `mode` one of PlotMode.
void draw_station(Station& st, Platform& pf, bool erase_vector, const std::string& record,
                  bool mark, const std::string& symbol_filter, int df_level, int mode);
// Plot all stations (entries 0 to last, each with its mark, in the normal mode) is
// plot_all_stations of maps/map_hooks.h.
// Update on receipt, on the map page: the old record of entry i in blue before a new report
// replaces it, and the new record after.
void plot_old_position(Station& st, Platform& pf, int i);
void plot_new_position(Station& st, Platform& pf, int i);
// Erases / draws station-table entry i on the map page, around a store.
void plot_erase_station(Station& st, Platform& pf, int i);
void plot_draw_station(Station& st, Platform& pf, int i);

}  // namespace qeva
