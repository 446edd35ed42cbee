// Call points into other subsystems that are still empty. An owner replaces a body here by its
// own definition and removes the line from this file (plot_all_stations lives in station_plot).
#include "maps/map_hooks.h"

#include "core/station.h"
#include "util/status_line.h"

namespace qeva {

void hook_at_cursor(Station&, Platform&) {}
void draw_requested_plot(Station&, Platform&) {}
void fade_df_plot(Station&, Platform&) {}
void cap_overlay(Station&, Platform&) {}
void grid_square_plot(Station&, Platform&) {}
void locator_readout(Station&, Platform&) {}
void symbol_filter_notice(Station&, Platform&) {}
void clear_symbol_filter(Station& st) { st.plot.filter_active = false; }
void redraw_status_line(Station& st, Platform& pf) { refresh_status_line(st, pf); }

}  // namespace qeva
