// Placeholder bodies until direction finding draws its circles and lines.
#include "maps/df_plot.h"

#include "maps/map_hooks.h"

namespace qeva {

bool phg_only_plot(const Station&) { return false; }
bool phg_plot_on(const Station&) { return false; }
void draw_df_bearing(Station&, Platform&, const std::string&, int, int) {}
void draw_phg_circle(Station&, Platform&, const std::string&, int, int, int, int) {}

void draw_requested_plot(Station&, Platform&) {}
void fade_df_plot(Station&, Platform&) {}

}  // namespace qeva
