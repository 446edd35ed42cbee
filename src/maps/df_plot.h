// Direction finding and PHG on the map: coverage circles from a station's PHG text, the signal
// discs of DF signal reports (DFS), bearing lines of DF stations, and the bisectors of fade
// points. Station plotting calls the first four for every station it draws.
//   "PHG5130" -> a circle of about 7.95 miles;  "\" with "/045/903" -> a line at 045 degrees
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qeva {

struct Station;
struct Platform;

struct Coverage {
    double miles = 0;
    double direction = 0;  // degrees of the best horizon, 0 all round
};

// The coverage radius of a PHG or DFS text (digits in positions 4-7). A DFS text counts 10 W,
// or 10 W over the signal strength squared while the signal discs are drawn.
Coverage coverage_radius(std::string_view phg, bool signal_discs);
// The fill colour of a signal disc of strength 0-9.
int signal_colour(int strength);
// The line pattern of a bearing line with NRQ value nrq: solid from quality 8, 0 for none.
uint16_t bearing_pattern(int nrq);

// True while only the signal discs are plotted (no symbols).
bool phg_only_plot(const Station& st);
// True while coverage circles or signal discs are drawn with the stations.
bool phg_plot_on(const Station& st);
// The bearing line of a DF station (symbol "\") drawn at its screen point.
void draw_df_bearing(Station& st, Platform& pf, const std::string& record, int x, int y);
// The coverage circle (or signal disc at a DF plot level) of a station at its screen point.
void draw_phg_circle(Station& st, Platform& pf, const std::string& record, int x, int y,
                     int colour, int level);

}  // namespace qeva
