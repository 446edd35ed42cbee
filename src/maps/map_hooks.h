// What the map screen asks of other subsystems during a redraw and its commands: station
// plotting, the hook at the cursor, DF, CAP and grid plots, the locator read-out, the symbol
// filter notice and the status line. All but the hook at the cursor are maps/ code declared
// here for the map screen's redraw; hook_at_cursor (screens/hooked_station.cpp) is called upward
// until the screens refresh from marks, listed in scripts/check-hooks.
#pragma once
#include "core/status_hooks.h"

namespace qeva {

struct Station;
struct Platform;

// Draws every station on the map page (station_plot.cpp).
void plot_all_stations(Station& st, Platform& pf);
// Hooks the station found at the cursor (drops the hook when it is the hooked one or none).
void hook_at_cursor(Station& st, Platform& pf);
// Draws the DF, heard, not-heard or coverage plot requested in the map state.
void draw_requested_plot(Station& st, Platform& pf);
// The FadeDF plot over the current map.
void fade_df_plot(Station& st, Platform& pf);
// The CAP grid overlay and the grid-square plot.
void cap_overlay(Station& st, Platform& pf);
void grid_square_plot(Station& st, Platform& pf);
// The locator read-out beside the cursor read-out.
void locator_readout(Station& st, Platform& pf);
// The notice of an active symbol filter, and switching the filter off.
void symbol_filter_notice(Station& st, Platform& pf);
void clear_symbol_filter(Station& st);

}  // namespace qeva
