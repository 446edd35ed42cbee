// The commands on one station chosen from the table: the tracked station, the next weather
// station, stepping through the entries, moving the hooked station and finding a station.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// G: the tracked station, or the own station when none is tracked.
void show_tracked_station(Station& st, Platform& pf);
// N: the next station with a weather symbol; the hook is dropped.
void show_next_weather_station(Station& st, Platform& pf);
// + / -: the next / previous entry, not hooked.
void show_next_entry(Station& st, Platform& pf, int direction);
// Ins: the hooked entry moved to the cursor position through the report editor.
void move_hooked_station(Station& st, Platform& pf);
// Find a call sign or grid square and show it on the chosen screen.
void find_station_command(Station& st, Platform& pf);

// The centre of a Maidenhead square ("JN58" or "JN58td"), degrees with west positive.
struct GridCentre {
    bool ok = false;
    float lat = 0, lon = 0;
};
GridCentre grid_square_centre(const std::string& locator);

}  // namespace qeva
