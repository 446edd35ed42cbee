// Placeholder bodies until direction finding draws its circles and lines.
#include "sensors/df_plot.h"

namespace qeva {

bool phg_only_plot(const Station&) { return false; }
bool phg_plot_on(const Station&) { return false; }
void draw_df_bearing(Station&, Platform&, const std::string&, int, int) {}
void draw_phg_circle(Station&, Platform&, const std::string&, int, int, int, int) {}

}  // namespace qeva
