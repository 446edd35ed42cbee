// What Store asks of the map, the list screens, the street export and the track history: one
// small call per step, so the table code does not depend on how those screens are drawn.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Erases / draws station-table entry i on the map page.
void plot_erase_station(Station& st, Platform& pf, int i);
void plot_draw_station(Station& st, Platform& pf, int i);
// Rewrites entry i's line on the POSITS list.
void positions_list_line(Station& st, Platform& pf, int i);
// The tracked station's new report stored while the map is not shown (on the map its plot
// follows it): the navigation display still gets its position.
void tracked_station_stored(Station& st, Platform& pf, int i);
// The street-list output after a store (Klynas option on).
void street_list_output(Station& st, Platform& pf);
// Writes the full track buffer out and restarts it; a buffer whose file could not be written
// stays full (Store then drops the new point).
void flush_track_buffer(Station& st, Platform& pf);

}  // namespace qeva
