// The map screen's commands as operations: zoom, recentre, cursor steps, saved and End views,
// back to the map, 3-D, border thresholds, fit-all, and the MAPcmds, PLOTS and FEATURES menus.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// R x factor (2, 8, 1/2, 1/8), recentred on the cursor, redrawn.
void zoom_map(Station& st, Platform& pf, float factor);
// Recentre on the cursor and redraw.
void recentre_on_cursor(Station& st, Platform& pf);
// Moves the cursor by steps of 20 (big) or 5 degrees / (s x f): dx east(+)/west(-) and dy
// north(+)/south(-) in steps.
void step_cursor(Station& st, Platform& pf, int dx, int dy, bool big);
void cursor_to_centre(Station& st, Platform& pf);
// Moves the cursor a pixel per count: dx east(+)/west(-), dy south(+)/north(-) (serial mouse).
void move_cursor_pixels(Station& st, Platform& pf, int dx, int dy);
void redraw_at_end_view(Station& st, Platform& pf);
// Saved views 1 (the map list's default), 3, 5, 7, 9; ignored while empty.
void redraw_at_saved_view(Station& st, Platform& pf, int n);
// Space: the map page again (without redrawing when it is still valid), borders display,
// symbol filter and plots off.
void back_to_map(Station& st, Platform& pf);
void toggle_3d(Station& st, Platform& pf);
// F3 / F4: halve or double the smallest-map threshold and draw the borders again.
void scale_threshold(Station& st, Platform& pf, float factor);

// F9: centre and range from the extremes of the stations' positions; false when no station
// has a position (the view is then left alone).
struct FitView {
    bool ok = false;
    float lat = 0, lon = 0, range = 0;
};
FitView fit_all_view(const Station& st);
void fit_all_stations(Station& st, Platform& pf);

void map_command_menu(Station& st, Platform& pf);
void map_command_key(Station& st, Platform& pf, const std::string& key);
void plots_menu(Station& st, Platform& pf);
void plots_key(Station& st, Platform& pf, const std::string& key);
void features_menu(Station& st, Platform& pf);
void features_key(Station& st, Platform& pf, const std::string& key);
void save_view_command(Station& st, Platform& pf);

// Runs the map screen's command for a key (DOS key text); false when the key is not one.
bool map_screen_key(Station& st, Platform& pf, const std::string& key);

}  // namespace qeva
