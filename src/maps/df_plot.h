// What station plotting asks of direction finding: the PHG-only plot, PHG coverage circles and
// DF bearing lines. The bodies are call points that direction finding fills.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// True while only the PHG circles are plotted (no symbols).
bool phg_only_plot(const Station& st);
// True while PHG circles are drawn with the stations.
bool phg_plot_on(const Station& st);
// The bearing line of a DF station (symbol "\") drawn at its screen point.
void draw_df_bearing(Station& st, Platform& pf, const std::string& record, int x, int y);
// The coverage circle (or signal disc at a DF plot level) of a station at its screen point.
void draw_phg_circle(Station& st, Platform& pf, const std::string& record, int x, int y,
                     int colour, int level);

}  // namespace qeva
